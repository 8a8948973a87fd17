/*
 * Checks the path from a rewarded-video event to an analytics report. The fake service raises an
 * event, a tracker subscribed by Run turns it into a named report with the record's parameters,
 * and a recording analytics service keeps the calls for inspection. The watch counter listens to
 * the same dismissals and stores its total in the preferences, from where it feeds the common
 * payload. Because counter and tracker share one event, the order in which they are run decides
 * which total a report carries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/foundation/ads/AdsTestSupport.hpp"
#include "foundation/ads/AdsMessages.hpp"
#include "foundation/ads/RewardedVideoCanceledTracker.hpp"
#include "foundation/ads/RewardedVideoClickedTracker.hpp"
#include "foundation/ads/RewardedVideoHasRevealedTracker.hpp"
#include "foundation/ads/RewardedVideoLoadFailedTracker.hpp"
#include "foundation/ads/RewardedVideoNotReadyTracker.hpp"
#include "foundation/ads/RewardedVideoRevealFailedTracker.hpp"
#include "foundation/ads/RewardedVideoStartSucceededTracker.hpp"
#include "foundation/ads/RewardedVideoWatchedTracker.hpp"
#include "foundation/ads/RewardedVideosWatchCountService.hpp"
#include "foundation/analytics/CommonPayloadAnalyticsServiceDecorator.hpp"
#include "foundation/analytics/MainCommonPayloadProvider.hpp"
#include "tests/foundation/analytics/AnalyticsTestSupport.hpp"

using namespace Brackwell::Utils::Ads;
using namespace Brackwell::Utils::Analytics;
using Brackwell::Utils::Ads::Testing::FakeRewardedVideoService;
using Brackwell::Utils::Analytics::Testing::AppServicesRig;
using Brackwell::Utils::Analytics::Testing::RecordingAnalyticsService;
using Call = Brackwell::Platform::RecordingAnalyticsSdk::Call;

namespace {

using Service = std::shared_ptr<FakeRewardedVideoService>;
using Analytics = std::shared_ptr<RecordingAnalyticsService>;

// Returns a factory, not a tracker, because the table is built before the service and analytics of
// a row exist. The common return type lets trackers of different classes stand in one table.
template <class TTracker>
std::function<std::unique_ptr<IAdsStateTracker>(Service, Analytics)> Make() {
    return [](Service s, Analytics a) { return std::make_unique<TTracker>(s, a); };
}

// Lists the recorded calls for failure messages, with flushes marked, as in "reward_shown <flush>
// ".
std::string Describe(const std::vector<Call>& calls) {
    std::string text;
    for (const auto& call : calls) text += (call.CallKind == Call::Kind::Flush ? std::string("<flush>") : call.Name) + " ";
    return text;
}

} // namespace

// The same event is raised three times: before Run, while running and after Dispose. Just the
// middle one may be reported, so a matching row ends with two calls, the report and its flush, and
// a row with an empty Expected ends with none. A tracker that listened from its constructor, or
// kept listening after Dispose, would show up as extra calls.
TEST(RewardedVideoTrackers, EachReportsItsEventWithTheRecordsParametersThenFlushes) {
    struct Case {
        const char* Tracker;
        std::function<std::unique_ptr<IAdsStateTracker>(Service, Analytics)> Create;
        std::function<void(FakeRewardedVideoService&)> Raise;
        const char* Expected; // empty: nothing is reported
        AnalyticsMessage Params;
    };
    using R = RewardedVideoStartResult;
    // The inner lambda copies the result, since it runs long after this helper's parameter has
    // gone.
    auto start = [](R result) {
        return [result](FakeRewardedVideoService& s) {
            s.StartRequested.Raise(RewardedVideoStartRequestedEventArgs(&s, "gameplay_upgrade_Speed", result));
        };
    };
    // Sets click state and network name, so both dismissal trackers are checked for passing on
    // optional fields.
    auto dismiss = [](RewardedVideoShowResult result) {
        return [result](FakeRewardedVideoService& s) {
            s.Dismissed.Raise(RewardedVideoDismissedEventArgs(&s, "offline_profit", result, true, "Net"));
        };
    };
    // Trackers that share an event filter on its result, so they also get rows with results they
    // must ignore. A NotReady start, for example, is silent for the start-succeeded tracker but
    // gives reward_not_available from the not-ready one.
    const std::vector<Case> cases = {
        {"start succeeded", Make<RewardedVideoStartSucceededTracker>(), start(R::Success), "reward_start_succeeded",
         {{"placement", "gameplay_upgrade_Speed"}}},
        {"start succeeded, other result", Make<RewardedVideoStartSucceededTracker>(), start(R::NotReady), "", {}},
        {"not ready", Make<RewardedVideoNotReadyTracker>(), start(R::NotReady), "reward_not_available",
         {{"placement", "gameplay_upgrade_Speed"}}},
        {"not ready, already showing", Make<RewardedVideoNotReadyTracker>(), start(R::FullScreenAdsIsAlreadyShowing), "", {}},
        {"not ready, None", Make<RewardedVideoNotReadyTracker>(), start(R::None), "", {}},
        {"reveal failed", Make<RewardedVideoRevealFailedTracker>(),
         [](FakeRewardedVideoService& s) {
             // The network name is empty on purpose: it counts as none, so the expected parameters
             // have no ad_network.
             s.RevealFailed.Raise(RewardedVideoRevealFailedEventArgs(&s, "free_reward_atm", "", "no fill", 3));
         },
         "reward_start_failed", {{"placement", "free_reward_atm"}, {"message", "no fill"}, {"error_code", 3}}},
        {"has revealed", Make<RewardedVideoHasRevealedTracker>(),
         [](FakeRewardedVideoService& s) { s.HasRevealed.Raise(RewardedVideoHasRevealedEventArgs(&s, "p", "Net")); },
         "reward_start", {{"placement", "p"}, {"ad_network", "Net"}}},
        {"watched", Make<RewardedVideoWatchedTracker>(), dismiss(RewardedVideoShowResult::Watched), "reward_shown",
         {{"placement", "offline_profit"}, {"ad_network", "Net"}, {"is_clicked", true}}},
        {"watched, canceled", Make<RewardedVideoWatchedTracker>(), dismiss(RewardedVideoShowResult::Canceled), "", {}},
        {"canceled", Make<RewardedVideoCanceledTracker>(), dismiss(RewardedVideoShowResult::Canceled), "reward_canceled",
         {{"placement", "offline_profit"}, {"ad_network", "Net"}, {"is_clicked", true}}},
        {"canceled, None", Make<RewardedVideoCanceledTracker>(), dismiss(RewardedVideoShowResult::None), "", {}},
        {"load failed", Make<RewardedVideoLoadFailedTracker>(),
         [](FakeRewardedVideoService& s) { s.LoadFailed.Raise(RewardedVideoLoadFailedEventArgs(&s, "timeout", 2, 5)); },
         "reward_load_failed", {{"message", "timeout"}, {"error_code", 2}, {"attempt", 5}}},
        {"clicked", Make<RewardedVideoClickedTracker>(),
         [](FakeRewardedVideoService& s) { s.Clicked.Raise(RewardedVideoClickedEventArgs(&s, "p")); }, "reward_clicked",
         {{"placement", "p"}}},
    };
    for (const auto& c : cases) {
        // Fresh objects for each row keep the call list and the handler count free of earlier
        // rows.
        auto service = std::make_shared<FakeRewardedVideoService>();
        auto analytics = std::make_shared<RecordingAnalyticsService>();
        auto tracker = c.Create(service, analytics);
        c.Raise(*service); // before Run: not listening yet
        tracker->Run();
        c.Raise(*service);
        tracker->Dispose();
        c.Raise(*service);

        const auto& calls = analytics->Sdk->Calls();
        if (std::string(c.Expected).empty()) {
            EXPECT_TRUE(calls.empty()) << c.Tracker << " reported " << Describe(calls);
        } else {
            // An assertion that stops the test, because the next lines index the first two calls.
            ASSERT_EQ(calls.size(), 2u) << c.Tracker << ": " << Describe(calls);
            EXPECT_EQ(calls[0].Name, c.Expected) << c.Tracker;
            EXPECT_EQ(calls[0].Params, c.Params) << c.Tracker;
            EXPECT_EQ(calls[1].CallKind, Call::Kind::Flush) << c.Tracker << ": each report is followed by one flush";
        }
        EXPECT_EQ(service->HandlerCount(), 0u) << c.Tracker << ": Dispose must remove the handler";
    }
}

// Four dismissals are raised while the counter runs, two of them watched, so both the count and
// the number of saves must be 2. A canceled or None dismissal must not even cause a write.
TEST(RewardedVideosWatchCountService, CountsWatchedVideosInThePreferences) {
    AppServicesRig rig;
    auto service = std::make_shared<FakeRewardedVideoService>();
    RewardedVideosWatchCountService counter(rig.Prefs, "RewardedVideosWatchCount", service);
    EXPECT_EQ(counter.GetWatchCount(), 0);
    counter.Run();
    service->Dismiss(RewardedVideoShowResult::Watched);
    service->Dismiss(RewardedVideoShowResult::Canceled);
    service->Dismiss(RewardedVideoShowResult::None);
    service->Dismiss(RewardedVideoShowResult::Watched);
    EXPECT_EQ(counter.GetWatchCount(), 2);
    EXPECT_EQ(rig.Store->SaveCount(), 2) << "each count is saved when it is written";
    counter.Dispose();
    // After Dispose a watched video no longer counts, so the total stays at 2.
    service->Dismiss(RewardedVideoShowResult::Watched);
    EXPECT_EQ(counter.GetWatchCount(), 2);

    // Built on the same preferences and key but never run, so the 2 it returns can come only from
    // the stored value.
    RewardedVideosWatchCountService nextRun(rig.Prefs, "RewardedVideosWatchCount", service);
    EXPECT_EQ(nextRun.GetWatchCount(), 2) << "the count survives a restart";
}

// The start-up order: the counter first, then the trackers, all on one service.
TEST(RewardedVideosWatchCountService, AWatchedVideoIsCountedBeforeRewardShownIsReported) {
    AppServicesRig rig;
    rig.Start();
    auto service = std::make_shared<FakeRewardedVideoService>();
    auto counter = std::make_shared<RewardedVideosWatchCountService>(rig.Prefs, "RewardedVideosWatchCount", service);
    auto sink = std::make_shared<RecordingAnalyticsService>();
    auto storage = std::make_shared<CommonPayloadProvidersStorage>();
    // The provider is given the counter itself, so total_reward follows the live count and not a
    // number fixed at set-up.
    storage->AddPayloadProvider(std::make_shared<MainCommonPayloadProvider>(rig.Install, rig.Session, rig.GlobalTimer,
                                                                            counter, rig.Wall, rig.Reachability));
    // The decorator stands between the trackers and the sink and adds the common payload to what
    // the trackers send.
    auto analytics = std::make_shared<CommonPayloadAnalyticsServiceDecorator>(sink, storage);
    RewardedVideoWatchedTracker watched(service, analytics);
    RewardedVideoCanceledTracker canceled(service, analytics);
    counter->Run();
    watched.Run();
    canceled.Run();

    service->Dismiss(RewardedVideoShowResult::Watched, "offline_profit");
    service->Dismiss(RewardedVideoShowResult::Canceled, "offline_profit");

    const auto reports = sink->Sdk->Reports();
    ASSERT_EQ(reports.size(), 2u);
    // The common payload is a message nested in the report under its own key, so the total is read
    // in two steps.
    auto totalReward = [](const Call& call) {
        return call.Params.Get<std::shared_ptr<AnalyticsMessage>>("common_payload")->Get<std::int32_t>("total_reward");
    };
    EXPECT_EQ(reports[0].Name, "reward_shown");
    // The helper's dismissal has neither network name nor click state, so the placement is the
    // only parameter of its own.
    EXPECT_EQ(reports[0].Params.Keys(), (std::vector<std::string>{"placement", "common_payload"}));
    EXPECT_EQ(totalReward(reports[0]), 1) << "reward_shown must already count the video it reports";
    EXPECT_EQ(reports[1].Name, "reward_canceled");
    EXPECT_EQ(totalReward(reports[1]), 1) << "a canceled video is not counted";
    // Two reports, two flushes: the decorator has to pass the trackers' flushes on to the sink.
    EXPECT_EQ(sink->Sdk->FlushCount(), 2);
}

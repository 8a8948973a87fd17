/*
 * Checks the tracker that reports started app reviews and the start-up that runs the analytics
 * trackers in a fixed order. Reviews can begin through the once-only service or directly through
 * the store service beneath it; the tracker must report both, since both raise the same event. The
 * order is observed with probes that note how many dismissal handlers existed when they ran. The
 * last test lets a container make the start-up with one part left unbound and reads the error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/ads/IAdsStateTracker.hpp"
#include "foundation/ads/RewardedVideosWatchCountService.hpp"
#include "foundation/ads/StubRewardedVideoService.hpp"
#include "foundation/analytics/IAppStateTracker.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "foundation/prefs/EnginePrefsService.hpp"
#include "platform/di/Container.hpp"
#include "platform/prefs/MemoryPrefsStore.hpp"
#include "platform/services/ReviewManager.hpp"
#include "tests/platform/tasks/TaskTestSupport.hpp"
#include "shell/analytics/AnalyticsStartup.hpp"
#include "shell/analytics/RateAppTracker.hpp"
#include "shell/review/AndroidRateAppService.hpp"
#include "shell/review/SingleCallRateAppService.hpp"

using namespace Brackwell::Dockmere;
using namespace Brackwell::Platform;
using Brackwell::Utils::Ads::RewardedVideosWatchCountService;
using Brackwell::Utils::Ads::RewardedVideoStartResult;
using Brackwell::Utils::Ads::StubRewardedVideoService;
using Brackwell::Utils::Analytics::AnalyticsMessage;
using Brackwell::Utils::Prefs::EnginePrefsService;

namespace {

class RecordingAnalytics : public Brackwell::Utils::Analytics::IAnalyticsService {
public:
    void ReportEvent(std::string_view key, const AnalyticsMessage* message) override {
        Events.push_back(std::string(key));
        // A null message and an empty one both count as having no parameters, so the test does not
        // depend on which one the tracker sends.
        WithParameters += (message && !message->Empty()) ? 1 : 0;
    }
    void SendEventsBuffer() override {}
    std::vector<std::string> Events;
    int WithParameters = 0;
};

// SingleCall wraps StoreService, so a review started through either one ends up at the same event
// source. The preferences live in memory and are new for each test, so no test begins with the
// single review already used.
class RateAppTrackerTest : public Testing::TaskFixture {
protected:
    std::shared_ptr<RecordingAnalytics> Analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<MemoryPrefsStore> Store = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<ReviewManager> Manager = std::make_shared<ReviewManager>();
    std::shared_ptr<RateApp::AndroidRateAppService> StoreService = std::make_shared<RateApp::AndroidRateAppService>(Manager);
    std::shared_ptr<RateApp::SingleCallRateAppService> SingleCall =
        std::make_shared<RateApp::SingleCallRateAppService>(StoreService, std::make_shared<EnginePrefsService>(Store));
};

// Records when it ran, and how many dismissal handlers the video service had then.
class OrderProbe : public Brackwell::Utils::Analytics::IAppStateTracker, public Brackwell::Utils::Ads::IAdsStateTracker {
public:
    // Keeps references to the log and the video service, so both must outlive the probe.
    OrderProbe(std::string name, std::vector<std::string>& log, StubRewardedVideoService& videos)
        : _name(std::move(name)), _log(log), _videos(videos) {}
    // The handler count taken at this moment tells whether the watch counter had already
    // subscribed; the probe itself subscribes to nothing.
    void Run() override {
        _log.push_back(_name + " after " + std::to_string(_videos.RewardedVideoDismissed().HandlerCount()) + " dismissal handler");
    }
    void Dispose() override {}

private:
    std::string _name;
    std::vector<std::string>& _log;
    StubRewardedVideoService& _videos;
};

} // namespace

TEST_F(RateAppTrackerTest, EveryStartedReviewIsReportedWhicheverPathStartedIt) {
    // Before "::" only namespaces and types are looked up, so this names the namespace although
    // the fixture has a member called Analytics. The argument is that member.
    Analytics::RateAppTracker tracker(Analytics, SingleCall);
    tracker.Run();
    // A second Run must not subscribe again, or each started review would be reported twice and
    // the list below would hold four entries.
    tracker.Run();

    auto first = SingleCall->RateAsync({});
    auto skipped = SingleCall->RateAsync({});
    // Goes straight to the store service and so passes by the once-only check that refused the
    // call above. That makes two starts from three calls.
    auto fromDebugPanel = StoreService->RateAsync({});
    RunFrames(4);

    EXPECT_EQ(Analytics->Events, (std::vector<std::string>{"RateAppWillStart", "RateAppWillStart"}))
        << "the once-per-install review and the debug panel's, each once; the refused second call is not a start";
    EXPECT_EQ(Analytics->WithParameters, 0) << "the event carries no parameters";

    tracker.Dispose();
    // Another real start, but the disposed tracker no longer listens, so the number of events
    // stays at 2.
    auto afterDispose = StoreService->RateAsync({});
    RunFrames(4);
    EXPECT_EQ(Analytics->Events.size(), 2u);
}

TEST_F(RateAppTrackerTest, StartupRunsTheWatchCounterFirstThenAppThenVideoTrackersThenTheReviewTracker) {
    // The stub answers each start with Success, and its handler list is what the probes read.
    auto videos = std::make_shared<StubRewardedVideoService>(RewardedVideoStartResult::Success);
    auto prefs = std::make_shared<EnginePrefsService>(Store);
    auto watchCount = std::make_shared<RewardedVideosWatchCountService>(prefs, "RewardedVideosWatchCount", videos);
    auto rateTracker = std::make_shared<Analytics::RateAppTracker>(Analytics, SingleCall);
    std::vector<std::string> log;
    auto probe = [&](const char* name) { return std::make_shared<OrderProbe>(name, log, *videos); };

    // The first list holds the app trackers and the second the video trackers; the log must show
    // them in that order and, within each list, in the order given.
    Analytics::AnalyticsStartup startup({probe("focus"), probe("health")}, {probe("start succeeded"), probe("watched")},
                                        watchCount, rateTracker);
    // Making the start-up subscribes nothing; the review tracker begins to listen only when Run
    // reaches it.
    EXPECT_EQ(StoreService->RateWillStart().HandlerCount(), 0u);
    startup.Run();

    // A count of 1 in the very first entry shows that the watch counter subscribed before any
    // probe ran. With the counter run last, the entries would say 0.
    EXPECT_EQ(log, (std::vector<std::string>{"focus after 1 dismissal handler", "health after 1 dismissal handler",
                                             "start succeeded after 1 dismissal handler", "watched after 1 dismissal handler"}));
    EXPECT_EQ(StoreService->RateWillStart().HandlerCount(), 1u) << "the review tracker listens";
    (void)videos->StartRewardedVideo("offline_profit");
    // The stub finishes the video within the start call, so the counter goes from 0 to 1 without
    // running a frame.
    EXPECT_EQ(watchCount->GetWatchCount(), 1);
}

TEST_F(RateAppTrackerTest, StartupRefusesMissingParts) {
    auto videos = std::make_shared<StubRewardedVideoService>(RewardedVideoStartResult::Success);
    auto watchCount = std::make_shared<RewardedVideosWatchCountService>(std::make_shared<EnginePrefsService>(Store), "k", videos);
    auto rateTracker = std::make_shared<Analytics::RateAppTracker>(Analytics, SingleCall);
    // The parts come from the container, which never hands out null: a
    // missing one stops the making, named in the error.
    struct Case {
        const char* Name;
        bool BindWatchCount;
        bool BindRateTracker;
        const char* Missing;
    };
    // The closing quote in each text pins the end of the type name in the error message, while any
    // namespace in front of it does not matter.
    const Case cases[] = {{"no watch count", false, true, "RewardedVideosWatchCountService'"},
                          {"no review tracker", true, false, "RateAppTracker'"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto container = Container::CreateRoot();
        // Each case binds just one of the two parts. The tracker lists are not bound in either
        // case, yet the error is expected to name the part left out.
        if (c.BindWatchCount) container->Bind<RewardedVideosWatchCountService>().ToSelf().FromInstance(watchCount);
        if (c.BindRateTracker) container->Bind<Analytics::RateAppTracker>().ToSelf().FromInstance(rateTracker);
        container->Bind<Analytics::AnalyticsStartup>().ToSelf();
        // Build stands outside the try block, so the missing part is expected to surface when the
        // start-up is resolved and not earlier.
        container->Build();
        try {
            container->Resolve<Analytics::AnalyticsStartup>();
            // Reached only if Resolve succeeds. An exception of another type is not caught below
            // and fails the test as well.
            ADD_FAILURE() << "the start-up was made without its parts";
        } catch (const KeyNotFound& e) {
            EXPECT_NE(std::string(e.what()).find(c.Missing), std::string::npos) << e.what();
            // The message must name the type being made as well as the missing one, so a reader
            // can tell who asked for it.
            EXPECT_NE(std::string(e.what()).find("AnalyticsStartup'"), std::string::npos) << e.what();
        }
    }
    auto lists = Container::CreateRoot();
    // The null is refused at the binding itself, before any Build or Resolve.
    EXPECT_THROW(lists->Bind<OrderProbe>().To<Brackwell::Utils::Analytics::IAppStateTracker>().FromInstance(nullptr),
                 ArgumentNull)
        << "a null tracker never reaches the lists";
}

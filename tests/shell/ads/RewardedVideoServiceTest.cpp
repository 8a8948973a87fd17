/*
 * Drives the rewarded-video service through ad networks that are scripted, timed by frames or
 * driven by hand, and checks start results, raised events, the pause balance and the count of
 * showing videos. Make joins a network to a service and writes the service's events into one list
 * of texts, while Offer awaits the outcome as game code would. The pause and the showing count
 * belong to the fixture and are shared with the service, so a test can see whether each show gave
 * back what it took. Scripted shows end inside the call; the timed network needs RunFrames before
 * an offer completes. Smaller tests cover mode parsing and the count handles.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/ads/RewardedVideoServiceExtension.hpp"
#include "foundation/ads/RewardedVideoStartSucceededTracker.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "foundation/timescale/IGamePauseService.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/services/ScriptedAdNetwork.hpp"
#include "platform/services/StandInAdNetwork.hpp"
#include "tests/platform/tasks/TaskTestSupport.hpp"
#include "shell/ads/AdNetworkMode.hpp"
#include "shell/ads/AdNetworkRewardedVideoService.hpp"
#include "shell/ads/AdsBuildSettings.hpp"
#include "shell/ads/AdsStartup.hpp"
#include "shell/ads/DockmereRewardedVideoPlacements.hpp"

using namespace Brackwell::Dockmere::Ads;
using namespace Brackwell::Platform;
using namespace Brackwell::Utils::Ads;

namespace {

// Held is the balance of retains and releases: 1 while one show pauses the game, 0 once it is
// over. The owner pointer is ignored, so a release with the wrong owner would not be noticed here.
class CountingPause : public Brackwell::Utils::GamePause::IGamePauseService {
public:
    void RetainPause(const void*) override { ++Held; }
    void ReleasePause(const void*) override { --Held; }
    int Held = 0;
};

// A network that keeps the listeners so a test can end a show without a result.
class BareAdNetwork : public IAdNetwork {
public:
    // Being ready at all times lets every allowed start reach Show.
    bool IsReady() const override { return true; }
    // Nothing is called back from here. The show stays open until the test calls the stored
    // listener, and the newest show is at the back.
    void Show(std::string, std::shared_ptr<IAdNetworkListener> listener) override { Listeners.push_back(listener); }
    int ShowingCount() const override { return 0; }
    std::string_view NetworkName() const override { return "Bare"; }
    std::vector<std::shared_ptr<IAdNetworkListener>> Listeners;
};

// Keeps the placement of each reported event.
class PlacementAnalytics : public Brackwell::Utils::Analytics::IAnalyticsService {
public:
    void ReportEvent(std::string_view key, const Brackwell::Utils::Analytics::AnalyticsMessage* message) override {
        Events.push_back(std::string(key));
        Placements.push_back(message && message->ContainsKey("placement") ? message->Get<std::string>("placement")
                                                                          : std::string("<none>"));
    }
    void SendEventsBuffer() override {}
    std::vector<std::string> Events;
    std::vector<std::string> Placements;
};

enum class GameplayKind { PlayerMoveSpeed, PlayerCapacity };
std::string_view EnumName(GameplayKind k) { return k == GameplayKind::PlayerMoveSpeed ? "PlayerMoveSpeed" : "PlayerCapacity"; }
enum class AreaKind { AssistantCount };
std::string_view EnumName(AreaKind) { return "AssistantCount"; }

// Fixture for the service tests. TaskFixture supplies the frames and the captured log; the members
// below are what the service and the test both hold.
class RewardedVideoServiceTest : public Testing::TaskFixture {
protected:
    // Passes the fixture's current Pause and Showing to the service, so a test that wants a fresh
    // count must replace Showing before calling this. The handlers capture the fixture and write
    // to Events, which makes the order of different event kinds checkable in one comparison.
    std::shared_ptr<AdNetworkRewardedVideoService> Make(std::shared_ptr<IAdNetwork> network) {
        auto service = std::make_shared<AdNetworkRewardedVideoService>(
            std::string(AdsBuildSettings::RewardedVideoAdUnitId()), Pause,
            std::make_shared<AdNetworkInitializeService>(std::string(AdsBuildSettings::SdkKey())), Showing,
            std::move(network));
        Subscriptions.push_back(service->RewardedVideoStartRequested().Subscribe(
            [this](const RewardedVideoStartRequestedEventArgs& e) { Events.push_back("start " + std::string(EnumName(e.Result()))); }));
        Subscriptions.push_back(service->RewardedVideoHasRevealed().Subscribe(
            [this](const RewardedVideoHasRevealedEventArgs&) { Events.push_back("revealed"); }));
        Subscriptions.push_back(service->RewardedVideoRevealFailed().Subscribe(
            [this](const RewardedVideoRevealFailedEventArgs&) { Events.push_back("reveal failed"); }));
        // The result becomes part of the text, for example "dismissed Watched", so a wrong outcome
        // fails the same comparison as a wrong order.
        Subscriptions.push_back(service->RewardedVideoDismissed().Subscribe([this](const RewardedVideoDismissedEventArgs& e) {
            Events.push_back("dismissed " + std::string(EnumName(e.ShowResult())));
        }));
        return service;
    }
    // Starts a video and returns a task for its outcome. A refused start completes it with None, a
    // show that fails or is cut short with Canceled, and a full view with Watched.
    Task<RewardedVideoShowResult> Offer(const std::shared_ptr<AdNetworkRewardedVideoService>& service,
                                        std::string placement = "offline_profit") {
        return RewardedVideoServiceExtension::TryShowRewardedVideoAsync(service, std::move(placement), {});
    }

    std::shared_ptr<CountingPause> Pause = std::make_shared<CountingPause>();
    std::shared_ptr<ShowingFullScreenAdsCountState> Showing = std::make_shared<ShowingFullScreenAdsCountState>();
    std::vector<std::string> Events;
    std::vector<Disposable> Subscriptions;
};

} // namespace

TEST_F(RewardedVideoServiceTest, AdmitsOneFullScreenVideoAtATimeAndAnnouncesEveryStart) {
    auto network = std::make_shared<ScriptedAdNetwork>();
    auto service = Make(network);
    EXPECT_EQ(service->StartRewardedVideo("offline_profit"), RewardedVideoStartResult::Success);
    // The first show is still open because nothing has told the scripted network to play it. The
    // refusal still raises a start event, but it must leave the network and the count untouched.
    EXPECT_EQ(service->StartRewardedVideo("free_reward_atm"), RewardedVideoStartResult::FullScreenAdsIsAlreadyShowing);
    EXPECT_EQ(Events, (std::vector<std::string>{"start Success", "start FullScreenAdsIsAlreadyShowing"}));
    EXPECT_EQ(network->Shows().size(), 1u) << "a refused start shows nothing";
    EXPECT_EQ(Showing->Count(), 1);
    EXPECT_TRUE(Logs.Contains(LogLevel::Info, "RewardedVideoStartRequested with fail: Result: FullScreenAdsIsAlreadyShowing"));
    EXPECT_TRUE(service->IsAvailable()) << "available while a video shows";

    // The argument is checked before the start event is raised, so Events stays at the two entries
    // from above.
    EXPECT_THROW(service->StartRewardedVideo(""), ArgumentNull);
    EXPECT_EQ(Events.size(), 2u) << "an empty placement raises no event";
}

TEST_F(RewardedVideoServiceTest, TheDemoNetworkEndsEveryStartedShowAndLaterOffersStillWork) {
    struct Case {
        const char* Name;
        bool Skip;
        RewardedVideoShowResult Expected;
    };
    const Case cases[] = {
        {"watched to the end", false, RewardedVideoShowResult::Watched},
        {"skipped", true, RewardedVideoShowResult::Canceled},
    };
    auto network = std::make_shared<StandInAdNetwork>(StandInAdNetwork::Mode::Demo);
    // The delay has to be longer than the first frame, where the video is still expected to be up,
    // and shorter than the ten frames run afterwards.
    network->SetDismissDelay(0.2);
    auto service = Make(network);
    for (const auto& c : cases) {
        // The second offer on the same service would be refused if the first had left its count
        // behind.
        for (int offer = 0; offer < 2; ++offer) {
            Events.clear();
            auto result = Offer(service);
            // One frame brings the reveal but not the dismissal, so the pause can be checked in
            // between.
            RunFrames(1);
            ASSERT_EQ(Events, (std::vector<std::string>{"start Success", "revealed"})) << c.Name;
            EXPECT_EQ(Pause->Held, 1) << c.Name << ": the game pauses while the video shows";
            if (c.Skip) {
                // Skipping ends the show before its delay has passed, and the offer then reports
                // Canceled instead of Watched.
                EXPECT_TRUE(network->Skip());
            }
            // The task is checked for completion before its result is read, and the assertion
            // stops the test there if the show never ended.
            RunFrames(10);
            ASSERT_TRUE(result.IsCompleted()) << c.Name << ", offer " << offer << ": the offer must not hang";
            EXPECT_EQ(result.Result(), c.Expected) << c.Name;
            EXPECT_EQ(Events.back(), "dismissed " + std::string(EnumName(c.Expected))) << c.Name;
            EXPECT_EQ(Showing->Count(), 0) << c.Name;
            EXPECT_EQ(network->ShowingCount(), 0) << c.Name;
            EXPECT_EQ(Pause->Held, 0) << c.Name;
            EXPECT_TRUE(service->IsAvailable()) << c.Name;
        }
    }
}

TEST_F(RewardedVideoServiceTest, AVideoThatFailsToAppearEndsTheOfferAsCanceledWithoutPausing) {
    auto network = std::make_shared<ScriptedAdNetwork>();
    // The script runs inside Show, so the failure arrives before Offer returns and no frames are
    // needed. The service has to cope with a show that ends during its own start call.
    network->SetOnShow([](ScriptedAdShow& show) { show.FailReveal("no fill", 3); });
    auto service = Make(network);
    // Starts with an empty placement and no reported error, so the checks below pass only if the
    // handler has replaced it.
    RewardedVideoRevealFailedEventArgs failure(nullptr, "");
    Subscriptions.push_back(service->RewardedVideoRevealFailed().Subscribe(
        [&](const RewardedVideoRevealFailedEventArgs& e) { failure = e; }));
    auto result = Offer(service, "free_reward_button");
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), RewardedVideoShowResult::Canceled);
    // Both outputs start with values other than the expected 3 and "no fill", so a getter that
    // returned true without writing would be caught.
    int code = 0;
    std::string message;
    EXPECT_TRUE(failure.TryGetErrorCode(code) && code == 3);
    EXPECT_TRUE(failure.TryGetMessage(message) && message == "no fill");
    EXPECT_EQ(failure.Placement(), "free_reward_button");
    EXPECT_EQ(Showing->Count(), 0);
    EXPECT_EQ(Pause->Held, 0);

    // The same network now plays normally. The later offer can only be watched if the failed one
    // gave back its place as the single showing video.
    network->SetOnShow([](ScriptedAdShow& show) { show.Play(AdDismissResult::Watched); });
    auto later = Offer(service);
    ASSERT_TRUE(later.IsCompleted());
    EXPECT_EQ(later.Result(), RewardedVideoShowResult::Watched);
}

TEST_F(RewardedVideoServiceTest, DismissalHandlersMayStartTheNextVideoAtOnce) {
    auto network = std::make_shared<ScriptedAdNetwork>();
    auto service = Make(network);
    std::vector<RewardedVideoStartResult> fromHandler;
    Subscriptions.push_back(service->RewardedVideoDismissed().Subscribe([&](const RewardedVideoDismissedEventArgs&) {
        // The guard starts one follow-up video only; without it, each later dismissal would start
        // another.
        if (fromHandler.empty()) fromHandler.push_back(service->StartRewardedVideo("free_reward_atm"));
    }));
    ASSERT_EQ(service->StartRewardedVideo("offline_profit"), RewardedVideoStartResult::Success);
    // Play raises the dismissal, and the handler starts the next video inside that call. The
    // service must give back the first count before it raises the event, or the nested start would
    // be answered with FullScreenAdsIsAlreadyShowing.
    network->LastShow().Play(AdDismissResult::Watched);
    EXPECT_EQ(fromHandler, (std::vector<RewardedVideoStartResult>{RewardedVideoStartResult::Success}));
    // The count goes from 1 to 0 for the finished video and back to 1 for the one the handler
    // started.
    EXPECT_EQ(Showing->Count(), 1) << "only the new video is showing";
}

TEST_F(RewardedVideoServiceTest, ADisposedServiceStartsNothing) {
    auto network = std::make_shared<ScriptedAdNetwork>();
    auto service = Make(network);
    service->Dispose();
    // The check for disposal comes before the event and before the network call, which is why both
    // lists below stay empty.
    EXPECT_THROW(service->StartRewardedVideo("offline_profit"), ObjectDisposed);
    EXPECT_TRUE(network->Shows().empty());
    EXPECT_TRUE(Events.empty());
}

TEST_F(RewardedVideoServiceTest, AShowEndedWithoutAResultStillEndsTheOffer) {
    auto network = std::make_shared<BareAdNetwork>();
    auto service = Make(network);
    auto unrevealed = Offer(service);
    // The show ends without ever being revealed, so no dismissal result exists and the offer has
    // to settle as Canceled by itself.
    network->Listeners.back()->OnShowEnded();
    ASSERT_TRUE(unrevealed.IsCompleted());
    EXPECT_EQ(unrevealed.Result(), RewardedVideoShowResult::Canceled);

    auto revealed = Offer(service);
    // The end arrives after the reveal but before any result, and it settles the offer as
    // Canceled. The Watched report that follows must change nothing, or a reward could be given
    // for an offer already closed.
    network->Listeners.back()->OnRevealed();
    network->Listeners.back()->OnShowEnded();
    network->Listeners.back()->OnDismissed(AdDismissResult::Watched);
    ASSERT_TRUE(revealed.IsCompleted());
    EXPECT_EQ(revealed.Result(), RewardedVideoShowResult::Canceled);
    EXPECT_EQ(Events.back(), "dismissed Canceled") << "a report after the end is ignored";
    EXPECT_EQ(Showing->Count(), 0);
    // The second show was revealed and so paused the game; its end without a result has to release
    // that pause as well.
    EXPECT_EQ(Pause->Held, 0);
}

TEST_F(RewardedVideoServiceTest, WithNoAdNetworkNothingIsAvailableAndStartsAnswerNotReady) {
    auto network = std::make_shared<StandInAdNetwork>(AdNetworkMode::Parse("none"));
    auto service = Make(network);
    EXPECT_FALSE(service->IsAvailable());
    EXPECT_EQ(service->StartRewardedVideo("offline_profit"), RewardedVideoStartResult::NotReady);
    auto offer = Offer(service);
    ASSERT_TRUE(offer.IsCompleted()) << "a refused start must not leave the offer waiting";
    // None marks an offer whose video never started, as opposed to Canceled for one that started
    // and was not watched to the end.
    EXPECT_EQ(offer.Result(), RewardedVideoShowResult::None);
    // The extra frames give a wrongly started show time to raise a late event.
    RunFrames(3);
    // One entry comes from the direct start and one from the offer.
    EXPECT_EQ(Events, (std::vector<std::string>{"start NotReady", "start NotReady"}));
    EXPECT_EQ(network->ShowingCount(), 0);
    EXPECT_EQ(Showing->Count(), 0);
}

TEST_F(RewardedVideoServiceTest, AShowOutlivingTheServiceRaisesNothingAndGivesItsCountBack) {
    auto network = std::make_shared<StandInAdNetwork>();
    network->SetDismissDelay(0.1);
    auto service = Make(network);
    ASSERT_EQ(service->StartRewardedVideo("offline_profit"), RewardedVideoStartResult::Success);
    // Order matters here: the handlers go first, then the test's reference to the service, and
    // last the recorded "start Success". Whatever is in Events after the frames was raised by the
    // abandoned show.
    Subscriptions.clear();
    service.reset();
    Events.clear();
    // Ten frames cover the 0.1 delay, so the network finishes a show whose service is gone.
    // Showing is shared and outlives the service; a count left at 1 would make other users of it
    // believe a video is still up.
    RunFrames(10);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(Showing->Count(), 0);
    EXPECT_EQ(Pause->Held, 0);
}

TEST_F(RewardedVideoServiceTest, TheAdCredentialsComeFromTheBuildSettingsAndNeverReachTheLog) {
    // The expected values are macros, so the credentials themselves are not written in the test.
    EXPECT_EQ(AdsBuildSettings::SdkKey(), DOCKMERE_EXPECTED_AD_SDK_KEY);
    EXPECT_EQ(AdsBuildSettings::RewardedVideoAdUnitId(), DOCKMERE_EXPECTED_AD_UNIT_ID);
    // Searching for an empty text succeeds at position 0 of any line, so an empty credential would
    // make the log scan below fail for the wrong reason.
    ASSERT_FALSE(AdsBuildSettings::SdkKey().empty());
    ASSERT_FALSE(AdsBuildSettings::RewardedVideoAdUnitId().empty());

    auto network = std::make_shared<StandInAdNetwork>();
    network->SetDismissDelay(0.1);
    auto service = Make(network);
    // The steps from here on take the start-up, a watched video, a skipped one and a refused start
    // through the service, so that the scan covers the log lines of several paths.
    AdsStartup startup(service);
    startup.Init();
    auto watched = Offer(service);
    RunFrames(10);
    auto second = Offer(service);
    // No frame runs between the two offers, so the second video is still showing and this one is
    // refused.
    auto refusedWhileShowing = Offer(service);
    network->Skip();
    RunFrames(10);
    ASSERT_TRUE(watched.IsCompleted() && second.IsCompleted() && refusedWhileShowing.IsCompleted());
    EXPECT_EQ(refusedWhileShowing.Result(), RewardedVideoShowResult::None);

    const auto lines = Logs.Entries();
    // With an empty log the loop would check nothing and the test would still pass.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        EXPECT_EQ(line.Message.find(AdsBuildSettings::SdkKey()), std::string::npos) << line.Message;
        EXPECT_EQ(line.Message.find(AdsBuildSettings::RewardedVideoAdUnitId()), std::string::npos) << line.Message;
    }
}

TEST(AdNetworkModeTest, OnlyTheTwoKnownModesParse) {
    EXPECT_EQ(AdNetworkMode::Parse(AdNetworkMode::Default), StandInAdNetwork::Mode::Demo);
    EXPECT_EQ(AdNetworkMode::Parse("none"), StandInAdNetwork::Mode::None);
    // Parsing is exact: other letter case, a trailing space and an empty text are refused instead
    // of falling back to a default.
    for (const char* bad : {"", "Demo", "NONE", "off", "demo "}) {
        EXPECT_THROW(AdNetworkMode::Parse(bad), ArgumentOutOfRange) << "'" << bad << "'";
    }
}

TEST(ShowingFullScreenAdsCountStateTest, EachHandleGivesItsCountBackOnItsFirstDisposalOnly) {
    ShowingFullScreenAdsCountState state;
    auto first = state.Increment();
    auto second = state.Increment();
    EXPECT_EQ(state.Count(), 2);
    first.Dispose();
    // A repeated disposal has to do nothing. If it lowered the count again, the count would reach
    // 0 while the second handle is still held.
    first.Dispose();
    EXPECT_EQ(state.Count(), 1);
    second.Dispose();
    EXPECT_EQ(state.Count(), 0);
}

TEST_F(RewardedVideoServiceTest, EachOffersPlacementReachesTheAdNetworkAndTheStartReport) {
    struct Case {
        std::string Placement;
        std::string_view Expected;
    };
    const Case cases[] = {
        {std::string(DockmereRewardedVideoPlacements::OfflineProfit), "offline_profit"},
        {std::string(DockmereRewardedVideoPlacements::FreeRewardButton), "free_reward_button"},
        {std::string(DockmereRewardedVideoPlacements::FreeRewardAtm), "free_reward_atm"},
        {DockmereRewardedVideoPlacements::GetGameplayUpgrade(GameplayKind::PlayerMoveSpeed), "gameplay_upgrade_PlayerMoveSpeed"},
        {DockmereRewardedVideoPlacements::GetDepartureAreaUpgrade(AreaKind::AssistantCount, "A"),
         "departure_area_A_upgrade_AssistantCount"},
        {DockmereRewardedVideoPlacements::GetDepartureBonus("B2"), "departure_area_B2_bonus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Placement);
        // Each case gets its own count, network, service and analytics, so nothing left by one
        // placement can affect the next. The new count must be in place before Make reads it.
        Showing = std::make_shared<ShowingFullScreenAdsCountState>();
        auto network = std::make_shared<ScriptedAdNetwork>();
        auto service = Make(network);
        auto analytics = std::make_shared<PlacementAnalytics>();
        RewardedVideoStartSucceededTracker tracker(service, analytics);
        // The tracker has to listen before the offer starts, because the start event is raised
        // inside Offer.
        tracker.Run();
        Task<RewardedVideoShowResult> offer = Offer(service, c.Placement);
        // Stops the test if no show was started, since LastShow is read right after.
        ASSERT_EQ(network->Shows().size(), 1u);
        EXPECT_EQ(network->LastShow().Placement(), c.Expected) << "the ad network is told which offer asked";
        // The report is already there before the video plays, so it stands for the start and not
        // for the viewing.
        EXPECT_EQ(analytics->Events, std::vector<std::string>{"reward_start_succeeded"});
        EXPECT_EQ(analytics->Placements, std::vector<std::string>{std::string(c.Expected)}) << "and so is the report";
        // Finishing the show lets the offer's task complete before the tracker is disposed and the
        // case's objects go away.
        network->LastShow().Play(AdDismissResult::Watched);
        RunFrames(3);
        EXPECT_TRUE(offer.IsCompleted());
        tracker.Dispose();
    }
}

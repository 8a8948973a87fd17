/*
 * Exercises the helpers that start a rewarded video and reduce whatever follows to one show
 * result, as a task or as an observable. A helper subscribes to the dismissed and reveal-failed
 * events, starts the video, then waits for the first of them, for a cancellation or for a refused
 * start. The tests run it over a scripted fake, a stub that finishes inside its start, and a
 * simulated ad network driven by frames. Besides the result they check that no handler stays on
 * the service, whichever way the wait ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/foundation/ads/AdsTestSupport.hpp"
#include "foundation/ads/RewardedVideoServiceExtension.hpp"
#include "foundation/ads/StubRewardedVideoService.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FrameLoop.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/StandInAdNetwork.hpp"
#include "platform/tasks/TaskDiagnostics.hpp"

using namespace Brackwell::Utils::Ads;
using namespace Brackwell::Platform;
using Ext = RewardedVideoServiceExtension;
using Brackwell::Utils::Ads::Testing::FakeRewardedVideoService;

namespace {

// Takes the number of live task frames before each test and requires the same number afterwards,
// so a helper still suspended at the end fails the test. Tasks held in a test's local variables
// are already destroyed when TearDown counts.
class TryShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        _baseline = TaskDiagnostics::LiveFrames();
    }
    void TearDown() override { EXPECT_EQ(TaskDiagnostics::LiveFrames(), _baseline) << "a show helper outlived its test"; }

    // Advances simulated time by n times dt seconds; no real time has to pass.
    void RunFrames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) Loop.RunFrame(dt);
    }

    // The show helpers' waits run on its task scheduler.
    Engine Game;
    // A reference into Game, so it must stay declared after it: members are initialized in order
    // of declaration.
    FrameLoop& Loop = Game.Loop();
    LogCapture Logs;
    std::shared_ptr<FakeRewardedVideoService> Service = std::make_shared<FakeRewardedVideoService>();

private:
    std::int64_t _baseline = 0;
};

// Turns the ad network's show callbacks into the service's events, one video at a time.
class NetworkBackedService : public FakeRewardedVideoService {
public:
    explicit NetworkBackedService(std::shared_ptr<IAdNetwork> network) : _network(std::move(network)) {}

    // Replaces the scripted start completely: StartResult, OnStarted, Starts and HandlersAtStart
    // play no part here. The answer comes from the network's state.
    RewardedVideoStartResult StartRewardedVideo(std::string_view placement) override {
        const std::string name(placement);
        // Readiness is asked first, so a network that is not ready gives NotReady even if a video
        // is showing.
        auto result = !_network->IsReady()             ? RewardedVideoStartResult::NotReady
                      : _network->ShowingCount() > 0 ? RewardedVideoStartResult::FullScreenAdsIsAlreadyShowing
                                                       : RewardedVideoStartResult::Success;
        // Raised before Show, so listeners hear of the request before the network can call back
        // with a reveal or a dismissal.
        StartRequested.Raise(RewardedVideoStartRequestedEventArgs(this, name, result));
        if (result == RewardedVideoStartResult::Success) _network->Show(name, std::make_shared<Listener>(this, name));
        return result;
    }

private:
    // One listener is made per show and remembers its placement, because the callbacks don't name
    // one. The owner is a plain pointer that does not keep the service alive, so the service must
    // outlive any callback.
    class Listener : public IAdNetworkListener {
    public:
        Listener(NetworkBackedService* owner, std::string placement) : _owner(owner), _placement(std::move(placement)) {}
        void OnRevealed() override { _owner->HasRevealed.Raise(RewardedVideoHasRevealedEventArgs(_owner, _placement)); }
        // The callback brings no network name, so an empty one is passed; the optional code goes
        // through unchanged.
        void OnRevealFailed(const std::string& message, std::optional<int> code) override {
            _owner->RevealFailed.Raise(RewardedVideoRevealFailedEventArgs(_owner, _placement, "", message, code));
        }
        void OnClicked() override { _owner->Clicked.Raise(RewardedVideoClickedEventArgs(_owner, _placement)); }
        // Any result other than Watched counts as Canceled, so this service never raises a
        // dismissal with None.
        void OnDismissed(AdDismissResult result) override {
            const auto showResult =
                result == AdDismissResult::Watched ? RewardedVideoShowResult::Watched : RewardedVideoShowResult::Canceled;
            _owner->Dismissed.Raise(RewardedVideoDismissedEventArgs(_owner, _placement, showResult));
        }
        // Left empty, since the show's outcome has already been passed on by the dismissed or
        // reveal-failed callback.
        void OnShowEnded() override {}

    private:
        NetworkBackedService* _owner;
        std::string _placement;
    };

    std::shared_ptr<IAdNetwork> _network;
};

} // namespace

// The mapping has three parts: a refused start gives None, a failed reveal gives Canceled, and a
// dismissal gives its own result, even None. Success alone ends nothing; the task then waits for
// an event.
TEST_F(TryShowTest, EveryStartResultAndOutcomeMapsToOneShowResultAndLeavesNoHandler) {
    // InsideStart raises the outcome before the start call returns, NextFrame once the helper is
    // already waiting. Rows without an outcome use InsideStart as a filler.
    enum class When { InsideStart, NextFrame };
    struct Case {
        const char* Name;
        RewardedVideoStartResult Start;
        std::function<void(FakeRewardedVideoService&)> Outcome; // empty: none comes
        When At;
        RewardedVideoShowResult Expected;
    };
    // The placement of a dismissal is not compared with the one that was started. The row for
    // another placement starts offline_profit, gets a dismissal for someone_else and still ends as
    // Watched.
    const std::vector<Case> cases = {
        {"not ready", RewardedVideoStartResult::NotReady, nullptr, When::InsideStart, RewardedVideoShowResult::None},
        {"already showing", RewardedVideoStartResult::FullScreenAdsIsAlreadyShowing, nullptr, When::InsideStart,
         RewardedVideoShowResult::None},
        {"start answered None", RewardedVideoStartResult::None, nullptr, When::InsideStart, RewardedVideoShowResult::None},
        {"watched before the start returns", RewardedVideoStartResult::Success,
         [](FakeRewardedVideoService& s) { s.Dismiss(RewardedVideoShowResult::Watched); }, When::InsideStart,
         RewardedVideoShowResult::Watched},
        {"reveal failed before the start returns", RewardedVideoStartResult::Success,
         [](FakeRewardedVideoService& s) { s.FailReveal(); }, When::InsideStart, RewardedVideoShowResult::Canceled},
        {"watched a frame later", RewardedVideoStartResult::Success,
         [](FakeRewardedVideoService& s) { s.Dismiss(RewardedVideoShowResult::Watched); }, When::NextFrame,
         RewardedVideoShowResult::Watched},
        {"canceled a frame later", RewardedVideoStartResult::Success,
         [](FakeRewardedVideoService& s) { s.Dismiss(RewardedVideoShowResult::Canceled); }, When::NextFrame,
         RewardedVideoShowResult::Canceled},
        {"reveal failed a frame later", RewardedVideoStartResult::Success,
         [](FakeRewardedVideoService& s) { s.FailReveal(); }, When::NextFrame, RewardedVideoShowResult::Canceled},
        {"a dismissal of another placement", RewardedVideoStartResult::Success,
         [](FakeRewardedVideoService& s) { s.Dismiss(RewardedVideoShowResult::Watched, "someone_else"); }, When::NextFrame,
         RewardedVideoShowResult::Watched},
        {"dismissed with None", RewardedVideoStartResult::Success,
         [](FakeRewardedVideoService& s) { s.Dismiss(RewardedVideoShowResult::None); }, When::NextFrame,
         RewardedVideoShowResult::None},
    };
    for (const auto& c : cases) {
        auto service = std::make_shared<FakeRewardedVideoService>();
        service->StartResult = c.Start;
        if (c.At == When::InsideStart && c.Outcome) {
            // Captures the service by reference: a copied shared_ptr stored inside the service's
            // own callback would keep the service alive for good.
            service->OnStarted = [&c, &service](const std::string&) { c.Outcome(*service); };
        }
        auto task = Ext::TryShowRewardedVideoAsync(service, "offline_profit", {});
        // One dismissed and one reveal-failed handler, counted as the start began. Were they added
        // after the start, an outcome raised inside it would be lost and the task would wait
        // forever.
        EXPECT_EQ(service->HandlersAtStart, (std::pair<std::size_t, std::size_t>{1, 1}))
            << c.Name << ": the result handlers must be in place before the video starts";
        ASSERT_EQ(service->Starts, std::vector<std::string>{"offline_profit"}) << c.Name;
        if (c.At == When::NextFrame) {
            EXPECT_FALSE(task.IsCompleted()) << c.Name << ": nothing ended the video yet";
            // Posted to the loop so that the outcome arrives during a frame; the task must be
            // complete once that single frame has run.
            Loop.Post(FramePhase::Update, "test", [&c, &service] { c.Outcome(*service); });
            RunFrames(1);
        }
        ASSERT_TRUE(task.IsCompleted()) << c.Name;
        EXPECT_EQ(task.Result(), c.Expected) << c.Name;
        EXPECT_EQ(service->HandlerCount(), 0u) << c.Name << ": a handler was left behind";
    }
}

// Cancel completes the task before it returns, with no frame in between, and takes both handlers
// off the service. The late dismissal then checks that raising the event with no one listening
// does no harm.
TEST_F(TryShowTest, CancellingWhileWaitingEndsTheTaskAsCancelledAndRemovesTheHandlers) {
    CancellationTokenSource cts;
    auto task = Ext::TryShowRewardedVideoAsync(Service, "p", cts.Token());
    EXPECT_EQ(Service->HandlerCount(), 2u);
    cts.Cancel();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(Service->HandlerCount(), 0u);
    Service->Dismiss(RewardedVideoShowResult::Watched); // reaches nobody
}

// The token has to be checked before the start, not just during the wait. Otherwise the task would
// still end as cancelled, but a video would be playing that nobody waits for.
TEST_F(TryShowTest, AnAlreadyCancelledTokenStartsNoVideo) {
    CancellationTokenSource cts;
    cts.Cancel();
    auto task = Ext::TryShowRewardedVideoAsync(Service, "p", cts.Token());
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(Service->Starts.empty()) << "a video was started for a caller that had already given up";
    EXPECT_EQ(Service->HandlerCount(), 0u);
}

// The handlers are added before the start, so an exception from the start must pass through their
// removal. The task then holds the exception, and reading Result throws it again. The observable
// has to clean up in the same way.
TEST_F(TryShowTest, AStartThatThrowsFailsTheTaskAndLeavesNoHandler) {
    class ThrowingService : public FakeRewardedVideoService {
    public:
        RewardedVideoStartResult StartRewardedVideo(std::string_view placement) override {
            if (placement.empty()) throw ArgumentNull("placement");
            return FakeRewardedVideoService::StartRewardedVideo(placement);
        }
    };
    auto service = std::make_shared<ThrowingService>();
    auto task = Ext::TryShowRewardedVideoAsync(service, "", {});
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), ArgumentNull);
    EXPECT_EQ(service->HandlerCount(), 0u) << "a failed start left its result handlers on the service";

    // An error callback is supplied because the start throws here too. The subscription is still
    // held when the handlers are counted, so their removal can't be due to its disposal.
    auto subscription = Ext::TryShowRewardedVideoAsObservable(service, "")
                            .Subscribe([](const RewardedVideoShowResult&) {}, [](std::exception_ptr) {});
    EXPECT_EQ(service->HandlerCount(), 0u);
}

// Disposing while the video is pending drops both handlers, so a later dismissal delivers no
// result to the subscriber.
TEST_F(TryShowTest, UnsubscribingFromTheObservableRemovesItsHandlers) {
    std::vector<RewardedVideoShowResult> results;
    auto subscription = Ext::TryShowRewardedVideoAsObservable(Service, "p").Subscribe(
        [&](const RewardedVideoShowResult& r) { results.push_back(r); });
    EXPECT_EQ(Service->HandlerCount(), 2u);
    subscription.Dispose();
    EXPECT_EQ(Service->HandlerCount(), 0u);
    Service->Dismiss(RewardedVideoShowResult::Watched);
    EXPECT_TRUE(results.empty());
}

// The observable is created while the service lives and subscribed after the fixture has released
// it. It must not keep the service alive by itself, and it answers None during Subscribe rather
// than fail.
TEST_F(TryShowTest, AServiceGoneBeforeTheSubscriptionYieldsNone) {
    auto show = Ext::TryShowRewardedVideoAsObservable(Service, "p");
    Service.reset();
    std::vector<RewardedVideoShowResult> results;
    auto subscription = show.Subscribe([&](const RewardedVideoShowResult& r) { results.push_back(r); });
    EXPECT_EQ(results, std::vector<RewardedVideoShowResult>{RewardedVideoShowResult::None});
}

// The stub needs no frames: a successful start raises the request, the reveal and a watched
// dismissal in that order before it returns. A refused one raises the request alone, and the
// helper gives None.
TEST_F(TryShowTest, TheStubServiceRevealsAndDismissesInsideItsStart) {
    struct Case {
        RewardedVideoStartResult Start;
        std::vector<std::string> Events;
        RewardedVideoShowResult Expected;
    };
    const std::vector<Case> cases = {
        {RewardedVideoStartResult::Success, {"start:Success", "revealed", "dismissed:Watched"}, RewardedVideoShowResult::Watched},
        {RewardedVideoStartResult::NotReady, {"start:NotReady"}, RewardedVideoShowResult::None},
    };
    for (const auto& c : cases) {
        auto stub = std::make_shared<StubRewardedVideoService>(c.Start);
        std::vector<std::string> events;
        CompositeDisposable subscriptions;
        stub->RewardedVideoStartRequested()
            .Subscribe([&](const RewardedVideoStartRequestedEventArgs& e) {
                events.push_back("start:" + std::string(EnumName(e.Result())));
                // Checked inside the handler because the stub is unavailable only for part of the
                // call; after a successful start it is available again.
                EXPECT_FALSE(stub->IsAvailable()) << "a start is in progress";
            })
            .AddTo(subscriptions);
        stub->RewardedVideoHasRevealed()
            .Subscribe([&](const RewardedVideoHasRevealedEventArgs&) { events.push_back("revealed"); })
            .AddTo(subscriptions);
        stub->RewardedVideoDismissed()
            .Subscribe([&](const RewardedVideoDismissedEventArgs& e) {
                events.push_back("dismissed:" + std::string(EnumName(e.ShowResult())));
                EXPECT_FALSE(e.IsClicked().has_value());
            })
            .AddTo(subscriptions);
        auto task = Ext::TryShowRewardedVideoAsync(stub, "p", {});
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), c.Expected);
        EXPECT_EQ(events, c.Events);
        // Afterwards, availability depends on the configured result: true for the Success row,
        // false for the NotReady row.
        EXPECT_EQ(stub->IsAvailable(), c.Start == RewardedVideoStartResult::Success);
    }
}

// Runs the helper against callbacks that arrive over several frames. The network must refuse a
// second video while one is showing, finish a video after its delay and cancel it on a skip.
TEST_F(TryShowTest, OverTheStandInAdNetworkAVideoIsWatchedAfterItsDelayOrCanceledWhenSkipped) {
    auto network = std::make_shared<StandInAdNetwork>();
    auto service = std::make_shared<NetworkBackedService>(network);

    auto watched = Ext::TryShowRewardedVideoAsync(service, "free_reward_button", {});
    // The first video is already showing, so this start answers FullScreenAdsIsAlreadyShowing and
    // the helper returns None at once. The first task keeps waiting undisturbed.
    auto refused = Ext::TryShowRewardedVideoAsync(service, "free_reward_atm", {});
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_EQ(refused.Result(), RewardedVideoShowResult::None) << "one video at a time";
    RunFrames(8, 0.125); // revealed on the first frame, 0.875 s of its 1 s delay since
    EXPECT_FALSE(watched.IsCompleted());
    // The ninth frame is the eighth since the reveal: 8 x 0.125 = 1 s, exactly the delay. A step
    // of 0.125 is exact in binary, so the sum has no rounding error that could shift the end by a
    // frame.
    RunFrames(1, 0.125);
    ASSERT_TRUE(watched.IsCompleted());
    EXPECT_EQ(watched.Result(), RewardedVideoShowResult::Watched);
    EXPECT_EQ(network->ShowingCount(), 0);

    auto skipped = Ext::TryShowRewardedVideoAsync(service, "offline_profit", {});
    // One frame lets the video be revealed, well short of its delay, before it is skipped.
    RunFrames(1);
    // The skip calls back at once, so the task is complete without another frame.
    EXPECT_TRUE(network->Skip());
    ASSERT_TRUE(skipped.IsCompleted());
    EXPECT_EQ(skipped.Result(), RewardedVideoShowResult::Canceled);
    EXPECT_EQ(service->HandlerCount(), 0u);

    // A network in this mode never starts a video here: the start is refused and the helper gives
    // None without waiting.
    auto none = std::make_shared<NetworkBackedService>(std::make_shared<StandInAdNetwork>(StandInAdNetwork::Mode::None));
    auto notReady = Ext::TryShowRewardedVideoAsync(none, "offline_profit", {});
    ASSERT_TRUE(notReady.IsCompleted());
    EXPECT_EQ(notReady.Result(), RewardedVideoShowResult::None);
}

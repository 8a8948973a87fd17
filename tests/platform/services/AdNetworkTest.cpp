#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/FrameLoop.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/ScriptedAdNetwork.hpp"
#include "platform/services/StandInAdNetwork.hpp"
#include "platform/tasks/TaskDiagnostics.hpp"

using namespace Brackwell::Platform;

namespace {

// Flattens a callback and its arguments into one string. The error code is appended only when
// present, so code 204 with message "no fill" gives "reveal-failed:no fill:204", and without a
// code the string ends after the message.
class RecordingListener : public IAdNetworkListener {
public:
    void OnRevealed() override { Calls.push_back("revealed"); }
    void OnRevealFailed(const std::string& message, std::optional<int> errorCode) override {
        Calls.push_back("reveal-failed:" + message + (errorCode ? ":" + std::to_string(*errorCode) : ""));
    }
    void OnClicked() override { Calls.push_back("clicked"); }
    void OnDismissed(AdDismissResult result) override { Calls.push_back("dismissed:" + std::string(EnumName(result))); }
    void OnShowEnded() override { Calls.push_back("ended"); }

    std::vector<std::string> Calls;
};

class StandInAdNetworkTest : public ::testing::Test {
protected:
    // Seconds per frame. A delay of 0.5 therefore takes five frames after the reveal.
    static constexpr double Dt = 0.1;

    void SetUp() override {
        // Taken after the members are constructed, so task frames the engine itself may hold are
        // part of the baseline and are not counted as leaks.
        _baseline = TaskDiagnostics::LiveFrames();
    }
    // Runs after the test body's locals are gone but before the fixture's members are, so a
    // network local to the test has already been destroyed when frames are counted.
    void TearDown() override { EXPECT_EQ(TaskDiagnostics::LiveFrames(), _baseline) << "a show outlived its test"; }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Loop.RunFrame(Dt);
    }

    // The shows' waits run on its task scheduler.
    Engine Game;
    // Bound from Game, so it must stay declared after it: members are initialised in declaration
    // order.
    FrameLoop& Loop = Game.Loop();
    LogCapture Logs;
    std::shared_ptr<RecordingListener> Listener = std::make_shared<RecordingListener>();

private:
    std::int64_t _baseline = 0;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(StandInAdNetworkTest, DemoRevealsNextFrameAndDismissesWatchedAfterTheRealTimeDelay) {
    StandInAdNetwork network;
    ASSERT_TRUE(network.IsReady());
    network.SetDismissDelay(0.5);
    network.Show("offline_profit", Listener);
    EXPECT_TRUE(Listener->Calls.empty()) << "nothing is reported inside Show";
    EXPECT_EQ(network.ShowingCount(), 1);

    RunFrames(1);
    EXPECT_EQ(Listener->Calls, Calls{"revealed"});
    RunFrames(4); // 0.4 s of real time after the reveal
    EXPECT_EQ(Listener->Calls, Calls{"revealed"});
    EXPECT_EQ(network.ShowingCount(), 1);
    RunFrames(1);
    EXPECT_EQ(Listener->Calls, (Calls{"revealed", "dismissed:Watched", "ended"}));
    EXPECT_EQ(network.ShowingCount(), 0);
    EXPECT_TRUE(network.IsReady()) << "the demo network is ready for the next show";
}

TEST_F(StandInAdNetworkTest, DemoDelayCountsRealTimeNotGameTime) {
    StandInAdNetwork network;
    network.Show("p", Listener);
    Loop.GetTime().SetTimeScale(0);
    // The first frame reveals and the ten after it give 1.0 s, so the default delay must run out
    // within that time although game time stands still.
    RunFrames(11); // 1.1 s of real time at a standstill
    EXPECT_EQ(Listener->Calls, (Calls{"revealed", "dismissed:Watched", "ended"}));
}

TEST_F(StandInAdNetworkTest, SkippingARevealedShowDismissesItCanceledAtOnce) {
    StandInAdNetwork network;
    network.Show("p", Listener);
    EXPECT_FALSE(network.Skip()) << "a show not yet revealed cannot be skipped";
    RunFrames(1);
    EXPECT_TRUE(network.Skip());
    // No frame runs between Skip and this check, so the dismissal and the end are reported inside
    // Skip.
    EXPECT_EQ(Listener->Calls, (Calls{"revealed", "dismissed:Canceled", "ended"}));
    EXPECT_EQ(network.ShowingCount(), 0);
    // Runs well past the default delay, so a wait still pending from the skipped show would add a
    // second dismissal here.
    RunFrames(20);
    EXPECT_EQ(Listener->Calls.size(), 3u) << "a skipped show reports nothing more";
}

TEST_F(StandInAdNetworkTest, NoneModeIsNeverReadyAndFailsAShowOnTheNextFrame) {
    StandInAdNetwork network(StandInAdNetwork::Mode::None);
    EXPECT_FALSE(network.IsReady());
    network.Show("p", Listener);
    RunFrames(1);
    ASSERT_EQ(Listener->Calls.size(), 2u);
    // rfind with position 0 can match only at the start, which makes this a prefix test; the
    // message text is left open.
    EXPECT_EQ(Listener->Calls[0].rfind("reveal-failed:", 0), 0u) << Listener->Calls[0];
    EXPECT_EQ(Listener->Calls[1], "ended");
    EXPECT_EQ(network.ShowingCount(), 0);
}

TEST_F(StandInAdNetworkTest, DestroyingTheNetworkStopsItsShowsSilently) {
    {
        StandInAdNetwork network;
        network.Show("a", Listener);
        network.Show("b", Listener);
        RunFrames(1);
        EXPECT_EQ(network.ShowingCount(), 2);
    }
    RunFrames(20);
    EXPECT_EQ(Listener->Calls, (Calls{"revealed", "revealed"}));
    EXPECT_TRUE(Logs.Messages(LogLevel::Error).empty()) << "stopping a show is not an error";
}

TEST_F(StandInAdNetworkTest, AListenerMayDestroyTheNetworkWhenDismissed) {
    // Owns the network that reports to it and drops it inside the callback, so the network's code
    // must survive its own destruction. "ended" is then not reported.
    class DestroyingListener : public RecordingListener {
    public:
        std::unique_ptr<StandInAdNetwork> Network;
        void OnDismissed(AdDismissResult result) override {
            RecordingListener::OnDismissed(result);
            Network.reset();
        }
    };
    auto listener = std::make_shared<DestroyingListener>();
    listener->Network = std::make_unique<StandInAdNetwork>();
    listener->Network->Show("p", listener);
    RunFrames(12);
    EXPECT_EQ(listener->Calls, (Calls{"revealed", "dismissed:Watched"}));
}

TEST_F(StandInAdNetworkTest, RefusesBadArguments) {
    StandInAdNetwork network;
    EXPECT_THROW(network.SetDismissDelay(-1), ArgumentOutOfRange);
    EXPECT_THROW(network.Show("p", nullptr), ArgumentNull);
    EXPECT_EQ(network.ShowingCount(), 0);
}

TEST(StandInAdNetworkWithoutLoop, ShowNeedsARunningEngine) {
    // A plain TEST without the fixture, so no engine exists; a loop left over from elsewhere would
    // make the first throw meaningless.
    ASSERT_EQ(FrameLoop::Current(), nullptr);
    StandInAdNetwork network;
    EXPECT_THROW(network.Show("p", std::make_shared<RecordingListener>()), InvalidOperation);
    EXPECT_EQ(network.ShowingCount(), 0);
    // A loop that is no engine's has no task scheduler for the show's waits.
    FrameLoop bare;
    EXPECT_THROW(network.Show("p", std::make_shared<RecordingListener>()), InvalidOperation);
    EXPECT_EQ(network.ShowingCount(), 0);
}

TEST(ScriptedAdNetwork, ScriptsOutcomesInsideShowOrLaterAndRefusesImpossibleOrders) {
    ScriptedAdNetwork network;
    auto listener = std::make_shared<RecordingListener>();
    network.SetOnShow([](ScriptedAdShow& show) { show.Play(AdDismissResult::Watched); });
    network.Show("sync", listener);
    EXPECT_EQ(listener->Calls, (Calls{"revealed", "dismissed:Watched", "ended"}));

    // Without a handler the show stays pending after Show, and the test drives it through
    // LastShow.
    network.SetOnShow(nullptr);
    listener->Calls.clear();
    network.Show("later", listener);
    EXPECT_EQ(network.ShowingCount(), 1);
    auto& show = network.LastShow();
    EXPECT_EQ(show.Placement(), "later");
    EXPECT_THROW(show.Dismiss(AdDismissResult::Watched), InvalidOperation) << "no dismissal before a reveal";
    show.FailReveal("no fill", 204);
    EXPECT_EQ(listener->Calls, (Calls{"reveal-failed:no fill:204", "ended"}));
    EXPECT_THROW(show.Reveal(), InvalidOperation) << "nothing after the end";
    EXPECT_EQ(network.ShowingCount(), 0);
}

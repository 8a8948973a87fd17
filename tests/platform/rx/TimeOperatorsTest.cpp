/*
 * Runs timers and time-based operators on a frame loop that the tests step by hand, and checks the
 * frame in which each value arrives. Time moves only through RunFrame, so results are exact frame
 * numbers and no test waits on a real clock. Streams find the current loop by themselves when
 * subscribed, and deliver their values while a frame runs. Callbacks in the Update phase stand in
 * for game code that emits during a frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/FrameLoop.hpp"
#include "platform/core/Log.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/rx/Subject.hpp"

using namespace Brackwell::Platform;

namespace {

// Drives a loop and records, per value, the frame it arrived in.
class GameTimeTest : public ::testing::Test {
protected:
    // A new loop for each test, so frames count from 0. Its existence is enough for Timer,
    // Interval and EveryUpdate, which take no loop argument.
    FrameLoop Loop;

    std::int64_t Frame() const { return Loop.GetTime().FrameCount(); }

    // The returned handle's callback keeps a reference to frames, so the vector has to be declared
    // before the handle and outlive it.
    Disposable RecordFrames(const Observable<std::int64_t>& stream, std::vector<std::int64_t>& frames) {
        return stream.Subscribe([this, &frames](std::int64_t) { frames.push_back(Frame()); });
    }
    void Run(int frames, double dt) {
        for (int i = 0; i < frames; ++i) Loop.RunFrame(dt);
    }
};

} // namespace

TEST(GameTimeStreams, NeedARunningFrameLoop) {
    // This test uses no fixture, so no loop should exist. A loop left over from elsewhere would
    // make the throws below meaningless, hence the ASSERT.
    ASSERT_EQ(FrameLoop::Current(), nullptr);
    Subject<int> s;
    EXPECT_THROW((void)Timer(1).Subscribe([](std::int64_t) {}), InvalidOperation);
    EXPECT_THROW((void)EveryUpdate().Subscribe([](std::int64_t) {}), InvalidOperation);
    EXPECT_THROW((void)s.Delay(1).Subscribe([](int) {}), InvalidOperation);
    // The failed Delay must not leave a subscription behind on its source.
    EXPECT_EQ(s.ObserverCount(), 0u);
}

// The due time is compared with the elapsed time at each frame. With 0.05 s due and 1/32 s frames,
// frame 1 is at 0.03125 s, too early, and frame 2 at 0.0625 s fires. A due time of zero or less
// still waits for the first frame and does not fire inside Subscribe.
TEST_F(GameTimeTest, TimerFiresOnceAtTheFirstFrameWhereElapsedReachesDue) {
    struct Case {
        double Due;
        double Dt;
        std::int64_t Frame;
    };
    const std::vector<Case> cases = {
        {0, 1.0 / 32, 1}, {1.0 / 32, 1.0 / 32, 1}, {0.05, 1.0 / 32, 2}, {1, 1.0 / 32, 32}, {1, 0.1, 10}, {-1, 0.1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "due " << c.Due << " dt " << c.Dt);
        // The cases share one loop whose frame count keeps growing, so frames are counted from
        // here.
        const std::int64_t start = Frame();
        std::vector<std::int64_t> frames;
        bool completed = false;
        auto sub = Timer(c.Due).Subscribe([&](std::int64_t) { frames.push_back(Frame() - start); }, {},
                                          [&] { completed = true; });
        // Three frames more than needed, to show that the timer does not fire again.
        Run(static_cast<int>(c.Frame) + 3, c.Dt);
        EXPECT_EQ(frames, (std::vector<std::int64_t>{c.Frame}));
        EXPECT_TRUE(completed);
    }
}

TEST_F(GameTimeTest, IntervalTicksAfterEachPeriodWithoutDrift) {
    // 0.3 s frames do not divide 1 s: ticks come at 1.2, 2.1, 3.0, 4.2, 5.1, 6.0 s when each due
    // time is the previous due time plus the period. Counting from the tick frame would give 1.2, 2.4, 3.6 ...
    std::vector<std::int64_t> frames;
    auto sub = RecordFrames(Interval(1), frames);
    Run(20, 0.3);
    // Due times stay at 1, 2, 3 ... s whatever the lateness. The tick for 2 s comes in frame 7, at
    // 2.1 s, and the next is still due at 3 s, which frame 10 reaches.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{4, 7, 10, 14, 17, 20}));
}

TEST_F(GameTimeTest, RepeatingTimerTicksAtMostOncePerFrameAndCatchesUp) {
    std::vector<std::int64_t> values;
    auto sub = Timer(0.5, 0.1).Subscribe([&](std::int64_t v) { values.push_back(v); });
    Loop.RunFrame(1.0); // due 0.5, 0.6 ... 1.0 all passed: one tick only
    EXPECT_EQ(values, (std::vector<std::int64_t>{0}));
    // Due times 0.6, 0.7 and 0.8 already lie behind 1.0 s, so the backlog is worked off at one
    // tick a frame.
    Run(3, 0.0); // each further frame ticks once more, even with no time passing
    EXPECT_EQ(values, (std::vector<std::int64_t>{0, 1, 2, 3}));
}

// A given period makes the timer repeat even when it is zero or negative, whereas a Timer with a
// due time alone fires once.
TEST_F(GameTimeTest, ZeroOrNegativePeriodTicksEveryFrame) {
    for (double period : {0.0, -1.0}) {
        std::vector<std::int64_t> frames;
        const std::int64_t start = Frame();
        auto sub = Timer(0, period).Subscribe([&](std::int64_t) { frames.push_back(Frame() - start); });
        Run(3, 1.0 / 30);
        EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3})) << "period " << period;
    }
}

TEST_F(GameTimeTest, TimersDueInOneFrameFireInCreationOrder) {
    std::vector<std::string> order;
    auto a = Timer(0.06).Subscribe([&](std::int64_t) { order.push_back("a"); });
    auto b = Timer(0.01).Subscribe([&](std::int64_t) { order.push_back("b"); });
    auto c = Interval(0.03).Subscribe([&](std::int64_t) { order.push_back("c"); });
    // One frame of 0.0625 s passes all three due times. Sorting by due time would give b, c, a;
    // creation order is what counts.
    Loop.RunFrame(1.0 / 16);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(GameTimeTest, DisposingStopsTheTimerAndTimeScaleZeroFreezesIt) {
    std::vector<std::int64_t> frames;
    auto sub = RecordFrames(Interval(0.25), frames);
    Run(2, 0.25);
    // The five frames run at scale 0 are numbers 3 to 7. They raise the frame count but leave game
    // time at 0.5 s, so the tick due at 0.75 s comes in frame 8.
    Loop.GetTime().SetTimeScale(0);
    Run(5, 0.25);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2})) << "no tick while game time stands still";
    Loop.GetTime().SetTimeScale(1);
    Loop.RunFrame(0.25);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 8}));
    sub.Dispose();
    Run(4, 0.25);
    EXPECT_EQ(frames.size(), 3u);
}

TEST_F(GameTimeTest, EveryUpdateEmitsAfterUpdatesAndBeforeTimers) {
    std::vector<std::string> order;
    auto update = Loop.AddCallback(FramePhase::Update, "t", [&] { order.push_back("update"); });
    // The timer is subscribed before the stream and still comes after it, so the order within a
    // frame does not depend on the order of subscription.
    auto timer = Timer(0, 0).Subscribe([&](std::int64_t) { order.push_back("timer"); });
    auto stream = EveryUpdate().Subscribe([&](std::int64_t frame) { order.push_back("stream" + std::to_string(frame)); });
    Loop.RunFrame(1.0 / 30);
    Loop.RunFrame(1.0 / 30);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "stream1", "timer", "update", "stream2", "timer"}));
}

TEST_F(GameTimeTest, DelayShiftsEachValueAndTheCompletion) {
    Subject<int> source;
    std::vector<std::pair<std::int64_t, int>> seen;
    std::int64_t completedAt = -1;
    auto sub = source.Delay(0.1).Subscribe([&](int v) { seen.push_back({Frame(), v}); }, {},
                                           [&] { completedAt = Frame(); });
    source.OnNext(1);           // at 0: due 0.1, frame 4 at 1/32 s per frame (0.125)
    Loop.RunFrame(1.0 / 32);
    source.OnNext(2);           // at 1/32: due 0.13125, frame 5
    // The completion is sent at the same moment as 2 and waits the same 0.1 s, so it arrives in
    // frame 5 too. It must not overtake a value that is still waiting.
    source.OnCompleted();
    Run(6, 1.0 / 32);
    EXPECT_EQ(seen, (std::vector<std::pair<std::int64_t, int>>{{4, 1}, {5, 2}}));
    EXPECT_EQ(completedAt, 5);
}

TEST_F(GameTimeTest, ThrottleLetsTheLatestValueThroughAfterAQuietPeriod) {
    Subject<int> source;
    std::vector<std::pair<std::int64_t, int>> seen;
    auto sub = source.Throttle(0.25).Subscribe([&](int v) { seen.push_back({Frame(), v}); });
    // Feeds 1, 2 and 3 in frames 1 to 3. Each value comes 0.125 s after the last, inside the 0.25
    // s window, so it replaces the waiting value and starts the wait again.
    auto feed = Loop.AddCallback(FramePhase::Update, "feed", [&] {
        if (Frame() <= 3) source.OnNext(static_cast<int>(Frame()));
    });
    Run(10, 0.125);
    // The last value comes in frame 3 (0.375 s); quiet until 0.625 s, frame 5.
    EXPECT_EQ(seen, (std::vector<std::pair<std::int64_t, int>>{{5, 3}}));

    // A completion inside the quiet window still delivers the waiting value, first.
    Subject<int> ending;
    std::vector<std::string> events;
    auto endingSub = ending.Throttle(0.25).Subscribe([&](int v) { events.push_back("value " + std::to_string(v)); }, {},
                                                     [&] { events.push_back("completed"); });
    ending.OnNext(7);
    Run(1, 0.125);
    EXPECT_TRUE(events.empty()) << "still inside the quiet window";
    // No frame runs after this call, so both events have to be delivered inside it.
    ending.OnCompleted();
    EXPECT_EQ(events, (std::vector<std::string>{"value 7", "completed"}));
}

TEST_F(GameTimeTest, ThrottleFrameGivesOneValuePerSameFrameBurst) {
    Subject<int> source;
    std::vector<std::pair<std::int64_t, int>> seen;
    auto sub = source.ThrottleFrame().Subscribe([&](int v) { seen.push_back({Frame(), v}); });
    auto feed = Loop.AddCallback(FramePhase::Update, "feed", [&] {
        if (Frame() == 1 || Frame() == 4) {
            // The burst in frame 1 is 10, 11, 12. Only the last one is kept, and it comes out one
            // frame later, hence {2, 12}; frame 4 gives {5, 42} in the same way.
            for (int i = 0; i < 3; ++i) source.OnNext(static_cast<int>(Frame()) * 10 + i);
        }
    });
    Run(6, 1.0 / 30);
    EXPECT_EQ(seen, (std::vector<std::pair<std::int64_t, int>>{{2, 12}, {5, 42}}));
}

TEST_F(GameTimeTest, DisposingATimeOperatorStopsItsFrameWork) {
    Subject<int> source;
    int delivered = 0;
    auto sub = source.Delay(0.1).Subscribe([&](int) { ++delivered; });
    source.OnNext(1);
    // The value 1 is already waiting when the handle is disposed. The ten frames below go well
    // past its due time and must not deliver it.
    sub.Dispose();
    Run(10, 0.1);
    EXPECT_EQ(delivered, 0);
    EXPECT_FALSE(source.HasObservers());
}

TEST_F(GameTimeTest, ThrowingObserverOfAFrameStreamIsLoggedAndDoesNotStopOthers) {
    LogCapture capture;
    int ticks = 0;
    int frames = 0;
    // The throw is caught within the frame, so RunFrame returns normally, the other stream gets
    // its value and this one ticks again in the next frame. The log names it Observable.Timer
    // although Interval made it.
    auto failing = Interval(0.1).Subscribe([&](std::int64_t) {
        ++ticks;
        throw std::runtime_error("tick failed");
    });
    auto healthy = EveryUpdate().Subscribe([&](std::int64_t) { ++frames; });
    Run(3, 0.1);
    EXPECT_EQ(ticks, 3) << "the timer keeps ticking after a throw";
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[Observable.Timer]"));
}

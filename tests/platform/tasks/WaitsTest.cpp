/*
 * Checks in which frame and phase a coroutine resumes after a frame wait, a delay or a polled
 * condition, and how cancellation, errors and engine teardown end such a wait. A coroutine here
 * runs at once up to its first unfinished wait; the test then pumps frames and compares a recorded
 * frame number or a log. Waits find their scheduler through the current engine, so a test that
 * builds another engine or a bare loop makes the fixture's loop current again before it ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/tasks/TaskTestSupport.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskScheduler.hpp"
#include "platform/tasks/Waits.hpp"

using namespace Brackwell::Platform;
using namespace std::chrono_literals;
using Brackwell::Platform::Testing::TaskFixture;

namespace {

using Waits = TaskFixture;

// The defaults can't come from a real resumption, so a wait that never came back fails both
// comparisons.
struct Resumed {
    std::int64_t Frame = -1;
    FramePhase Phase = FramePhase::Count;
};

// Asks for the current loop rather than the fixture's, so it also works for engines a test builds
// itself.
Resumed Here() {
    auto* loop = FrameLoop::Current();
    return {loop->GetTime().FrameCount(), loop->CurrentPhase()};
}

// The caller builds the wait, so argument checks happen before this body starts. The record is a
// reference and must outlive the task; it is left alone if the wait ends by cancellation.
Task<> AwaitThenRecord(FrameWait wait, Resumed& at) {
    co_await wait;
    at = Here();
}

} // namespace

TEST_F(Waits, NextFrameResumesInResumptionsOfTheFollowingFrame) {
    Resumed outside, insideUpdate, insideResumptions;
    auto a = AwaitThenRecord(NextFrame(), outside);
    // Keeps the tasks started inside the callbacks, whose own scopes end before the waits do.
    std::vector<Task<>> started;
    auto update = Loop.AddCallback(FramePhase::Update, "t", [&] {
        // The frame check starts the wait once, although the callback runs in all four frames.
        if (Loop.GetTime().FrameCount() == 2) started.push_back(AwaitThenRecord(NextFrame(), insideUpdate));
    });
    // Registered after the scheduler's own callback, so it runs in the same phase after it.
    auto resumptions = Loop.AddCallback(FramePhase::Resumptions, "t", [&] {
        if (Loop.GetTime().FrameCount() == 2) started.push_back(AwaitThenRecord(NextFrame(), insideResumptions));
    });
    RunFrames(4);
    // Started before any frame, so the following frame is frame 1.
    EXPECT_EQ(outside.Frame, 1);
    EXPECT_EQ(outside.Phase, FramePhase::Resumptions);
    EXPECT_EQ(insideUpdate.Frame, 3) << "a yield started in Update waits for the next frame";
    EXPECT_EQ(insideResumptions.Frame, 3) << "a yield started in Resumptions waits for the next frame";
    EXPECT_EQ(insideResumptions.Phase, FramePhase::Resumptions);
}

TEST_F(Waits, TheSchedulerComesWithTheEngineBeforeAnyWaitStarts) {
    // Added before the first wait: the scheduler's callback, made with the
    // engine, still runs ahead of it in Resumptions.
    std::vector<std::string> order;
    auto later = Loop.AddCallback(FramePhase::Resumptions, "t", [&] { order.push_back("later callback"); });
    // The lambda captures nothing on purpose: a coroutine copies its parameters into its own
    // frame, but captures stay in the lambda object, which is gone after this statement while the
    // coroutine is still suspended.
    auto task = [](std::vector<std::string>& out) -> Task<> {
        co_await NextFrame();
        out.push_back("resumed");
    }(order);
    RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"resumed", "later callback"}));
    EXPECT_EQ(TaskScheduler::Current().get(), &Game.System<TaskScheduler>());
}

TEST_F(Waits, DelaysResumeInTheFirstFrameWhereEnoughGameTimeHasPassed) {
    struct Case {
        const char* Name;
        // A factory, not a finished wait: the wait has to be made after the case's own engine
        // exists, or it would belong to the fixture's engine.
        std::function<FrameWait()> Start;
        std::int64_t Frame;
    };
    // A frame is 1/30 s, about 33.3 ms. So 33 ms has passed in frame 1, 34 ms needs frame 2 (66.7
    // ms), and 1 s takes exactly 30 frames.
    const std::vector<Case> cases = {
        {"0 ms", [] { return Delay(0ms); }, 1},
        {"0 s", [] { return Delay(0.0); }, 1},
        {"1 ms", [] { return Delay(1ms); }, 1},
        {"33 ms", [] { return Delay(33ms); }, 1},
        {"0.033 s", [] { return Delay(0.033); }, 1},
        {"34 ms", [] { return Delay(34ms); }, 2},
        {"0.0339 s truncates to 33 ms", [] { return Delay(0.0339); }, 1},
        {"1 s", [] { return Delay(1.0); }, 30},
        {"1000 ms", [] { return Delay(1000ms); }, 30},
        {"real 1 s", [] { return DelayReal(1.0); }, 30},
    };
    for (const auto& c : cases) {
        Engine engine; // fresh clocks for each case
        FrameLoop& loop = engine.Loop();
        Resumed at;
        auto task = AwaitThenRecord(c.Start(), at);
        // Forty frames leave room beyond the longest case, which needs 30; a wait that is still
        // pending then fails on its default frame.
        for (int i = 0; i < 40 && !task.IsCompleted(); ++i) loop.RunFrame(Dt);
        EXPECT_EQ(at.Frame, c.Frame) << c.Name;
        EXPECT_EQ(at.Phase, FramePhase::Resumptions) << c.Name;
    }
    // The engines built in the loop took over as current and are destroyed by now.
    Loop.MakeCurrent();
}

TEST_F(Waits, GameDelaysStandStillAtTimeScaleZeroAndRealDelaysDoNot) {
    Resumed game, real;
    auto a = AwaitThenRecord(Delay(100ms), game);
    auto b = AwaitThenRecord(DelayReal(100ms), real);
    // Both waits are already running when the scale changes, so it is the clock that stops, not
    // the start of the delay.
    Loop.GetTime().SetTimeScale(0);
    RunFrames(10);
    EXPECT_FALSE(a.IsCompleted()) << "game time is frozen at scale 0";
    // Real time ignores the scale: three frames of 33.3 ms make the 100 ms.
    EXPECT_EQ(real.Frame, 3);
    Loop.GetTime().SetTimeScale(1);
    RunFrames(2);
    EXPECT_FALSE(a.IsCompleted());
    RunFrames(1);
    // Frames 1 to 10 add no game time; frames 11, 12 and 13 add the 100 ms.
    EXPECT_EQ(game.Frame, 13) << "three frames of 1/30 s after the scale came back";
}

TEST_F(Waits, DelaysResumeInDueOrderAndTiesInStartOrder) {
    std::vector<int> order;
    std::vector<Task<>> tasks;
    // Frame 1 resumes the zero delays (3, 6) and frame 2 the 34 ms ones (1, 4). Frame 3 reaches
    // 100 ms and so takes 67 ms and 100 ms together: index 5 is due first, then 0 and 2 in start
    // order.
    const std::vector<int> ms = {100, 34, 100, 0, 34, 67, 0};
    for (int i = 0; i < static_cast<int>(ms.size()); ++i) {
        tasks.push_back([](int index, int delay, std::vector<int>& out) -> Task<> {
            co_await Delay(std::chrono::milliseconds(delay));
            out.push_back(index);
        }(i, ms[i], order));
    }
    RunFrames(4);
    EXPECT_EQ(order, (std::vector<int>{3, 6, 1, 4, 5, 0, 2}));
}

TEST_F(Waits, BadDelaysAreRejected) {
    // The waits are built and dropped without co_await, so the error must come from the call
    // itself. NaN needs its own case because every ordered comparison with it is false, and a
    // plain range check can let it through.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"negative seconds", [] { (void)Delay(-0.001); }},
        {"NaN", [] { (void)Delay(std::nan("")); }},
        {"infinity", [] { (void)DelayReal(std::numeric_limits<double>::infinity()); }},
        {"past the limit", [] { (void)Delay(3e6); }},
        {"negative ms", [] { (void)Delay(-1ms); }},
        {"ms past the limit", [] { (void)DelayReal(MaxDelay + 1ms); }},
    };
    for (const auto& [name, start] : cases) EXPECT_THROW(start(), ArgumentOutOfRange) << name;
    // The limit is inclusive: MaxDelay passes, one millisecond more is refused above.
    EXPECT_NO_THROW((void)Delay(MaxDelay));
}

TEST_F(Waits, AnAlreadyCancelledTokenThrowsBeforeAnythingElseIsChecked) {
    CancellationTokenSource source;
    source.Cancel();
    auto token = source.Token();
    int polls = 0;
    // The bad duration carries two errors at once, so the exception type shows which check ran
    // first.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"NextFrame", [&] { (void)NextFrame(token); }},
        {"Delay with a bad duration", [&] { (void)Delay(-5.0, token); }},
        {"DelayReal", [&] { (void)DelayReal(1ms, token); }},
        {"WaitUntil", [&] { (void)WaitUntil([&] { return ++polls > 0; }, token); }},
    };
    for (const auto& [name, start] : cases) EXPECT_THROW(start(), OperationCanceled) << name;
    EXPECT_EQ(polls, 0) << "the predicate must not run";

    FrameLoop* none = nullptr;
    {
        // Without a loop the cancellation still comes first.
        Engine other;
    }
    // The short-lived engine took over as current and left nothing behind when it went, although
    // the fixture's engine is still alive.
    EXPECT_EQ(FrameLoop::Current(), none);
    EXPECT_EQ(Engine::Current(), nullptr);
    for (const auto& [name, start] : cases) EXPECT_THROW(start(), OperationCanceled) << name << " without a loop";
    EXPECT_THROW((void)NextFrame(), InvalidOperation);
    EXPECT_THROW((void)Delay(1.0), InvalidOperation);
    {
        // A bare loop has no scheduler: the waits belong to an engine.
        FrameLoop bare;
        EXPECT_EQ(Engine::Current(), nullptr);
        EXPECT_THROW((void)NextFrame(), InvalidOperation);
        EXPECT_THROW((void)WaitUntil([] { return false; }), InvalidOperation);
    }
    Loop.MakeCurrent();
}

TEST_F(Waits, CancellingResumesInsideCancelWhileTheScopeIsAlive) {
    // Holds references, so it must be declared after the string it reads: locals are destroyed in
    // reverse order, and the name is then still alive in the destructor.
    struct Guard {
        std::string& Name;
        std::vector<std::string>& Log;
        ~Guard() { Log.push_back("guard saw " + Name); }
    };
    std::vector<std::string> log;
    CancellationTokenSource source;
    auto waiting = [](CancellationToken token, std::vector<std::string>& out, int kind) -> Task<> {
        std::string name = "scope " + std::to_string(kind);
        Guard guard{name, out};
        if (kind == 0) co_await NextFrame(token);
        if (kind == 1) co_await Delay(10.0, token);
        if (kind == 2) co_await DelayReal(10.0, token);
        if (kind == 3) co_await WaitUntil([] { return false; }, token);
        // Shows up in the log if a cancelled wait returns normally instead of throwing at the
        // co_await.
        out.push_back("not reached");
    };
    std::vector<Task<>> tasks;
    for (int kind = 0; kind < 4; ++kind) tasks.push_back(waiting(source.Token(), log, kind));
    EXPECT_EQ(Scheduler().PendingCount(), 4u);
    source.Cancel();
    // No frame has run since the waits began, so these entries can only come from inside Cancel,
    // in the order the waits were started.
    EXPECT_EQ(log, (std::vector<std::string>{"guard saw scope 0", "guard saw scope 1", "guard saw scope 2",
                                             "guard saw scope 3"}));
    for (auto& task : tasks) EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(Scheduler().PendingCount(), 0u);
    RunFrames(2);
    EXPECT_EQ(log.size(), 4u) << "a cancelled wait must not resume again";
}

TEST_F(Waits, WaitUntilChecksAtTheCallThenOncePerFrame) {
    int polls = 0;
    bool open = true;
    auto predicate = [&] {
        ++polls;
        return open;
    };
    Resumed at;
    auto immediate = AwaitThenRecord(WaitUntil(predicate), at);
    EXPECT_TRUE(immediate.IsCompleted()) << "a holding predicate must not suspend";
    EXPECT_EQ(polls, 1);

    // Resets the count so that the second wait is measured alone.
    open = false;
    polls = 0;
    auto later = AwaitThenRecord(WaitUntil(predicate), at);
    EXPECT_EQ(polls, 1);
    RunFrames(3);
    // One check at the call plus one in each of three frames.
    EXPECT_EQ(polls, 4) << "one poll per frame";
    open = true;
    RunFrames(1);
    // The immediate wait used up no frame, so three failed frames and one successful one make
    // frame 4.
    EXPECT_EQ(at.Frame, 4);
    EXPECT_EQ(at.Phase, FramePhase::Resumptions);
}

TEST_F(Waits, APredicateThatThrowsEndsTheWaitWithItsError) {
    int calls = 0;
    auto task = [](int& n) -> Task<> {
        co_await WaitUntil([&n] {
            // Call 1 is made by WaitUntil itself and call 2 in frame 1, so the throw comes in
            // frame 2. It ends the task and does not escape from RunFrames.
            if (++n == 3) throw FormatError("bad poll");
            return false;
        });
    }(calls);
    RunFrames(3);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), FormatError);
}

TEST_F(Waits, CancelledLongDelaysDoNotPileUp) {
    CancellationTokenSource source;
    std::vector<Task<>> tasks;
    for (int i = 0; i < 1000; ++i) {
        // An hour of delay can't fall due within this test, so an empty queue means the entries
        // were removed and not resumed.
        tasks.push_back([](CancellationToken token) -> Task<> { co_await Delay(3600.0, token); }(source.Token()));
    }
    RunFrames(1);
    source.Cancel();
    // Queue entries may outlive Cancel until the next frame; this frame gives the scheduler its
    // chance to drop them.
    RunFrames(1);
    EXPECT_EQ(Scheduler().QueuedEntries(), 0u) << "cancelled delays must be swept";
}

TEST_F(Waits, ALoopOfWaitsStepsOncePerFrame) {
    std::vector<std::int64_t> frames;
    auto task = [](std::vector<std::int64_t>& out) -> Task<> {
        // Each wait costs one frame, even the zero delay, because it starts inside Resumptions and
        // can't finish in the same pass. Three rounds of two waits fill frames 1 to 6; the other
        // four frames add nothing.
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            out.push_back(FrameLoop::Current()->GetTime().FrameCount());
            co_await Delay(0ms);
            out.push_back(FrameLoop::Current()->GetTime().FrameCount());
        }
    }(frames);
    RunFrames(10);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(Waits, AWaitLeftBehindByADestroyedEngineDoesNotBreakTheNextEngine) {
    CancellationTokenSource abandon;
    // An optional lets the test destroy an engine and build the next one in the same storage, so
    // anything keyed by address would confuse the two.
    std::optional<Engine> first;
    first.emplace();
    // A weak reference watches the scheduler's lifetime without prolonging it.
    std::weak_ptr<TaskScheduler> firstScheduler = first->WeakSystem<TaskScheduler>();
    auto orphan = [](CancellationToken token) -> Task<> { co_await Delay(1.0, token); }(abandon.Token());
    first.reset();
    EXPECT_TRUE(firstScheduler.expired()) << "the scheduler goes with its engine";
    // Same storage, so the new engine and its loop have the old ones' addresses.
    first.emplace();
    EXPECT_EQ(first->System<TaskScheduler>().PendingCount(), 0u) << "the new engine must get its own scheduler";
    Resumed at;
    auto fresh = AwaitThenRecord(NextFrame(), at);
    // Steps the new engine directly, since the fixture's helpers drive a different loop.
    first->Step(Dt);
    EXPECT_EQ(at.Frame, 1) << "the new engine must get its own scheduler";
    // The orphan can still be ended by its token.
    abandon.Cancel();
    EXPECT_TRUE(orphan.IsCanceled());
    first.reset();
    Loop.MakeCurrent();
}

/*
 * Exercises the frame loop and cancellation tokens without an engine. Callbacks are registered per
 * phase and run in registration order within it, while Post queues a callable for a single run.
 * RunFrame advances time and goes through the phases, with as many fixed steps as the elapsed game
 * time allows up to a cap; RunPhase runs one phase alone. The tests record calls in local lists or
 * counters, captured by reference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/FrameLoop.hpp"
#include "platform/core/Log.hpp"

using namespace Brackwell::Platform;

TEST(FrameLoop, PhasesRunInFixedOrderAndNewCallbacksWaitForNextFrame) {
    FrameLoop loop;
    std::vector<std::string> seen;
    std::vector<Disposable> subs;
    subs.push_back(loop.AddCallback(FramePhase::LateUpdate, "t", [&] { seen.push_back("late"); }));
    subs.push_back(loop.AddCallback(FramePhase::Update, "t", [&] {
        // Posts to the very phase that is running, so the posted callable has to wait for the next
        // frame. It would otherwise show up between "update" and "late" in the first one.
        seen.push_back("update");
        loop.Post(FramePhase::Update, "t", [&] { seen.push_back("posted"); });
    }));
    subs.push_back(loop.AddCallback(FramePhase::Begin, "t", [&] { seen.push_back("begin"); }));
    loop.RunFrame(1.0 / 30);
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "update", "late"}));
    seen.clear();
    // Entry 0 is the LateUpdate callback, which is why "late" is missing from the second frame.
    subs[0].Dispose();
    loop.RunFrame(1.0 / 30);
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "update", "posted"}));
}

TEST(FrameLoop, CallbacksMayDisposeOthersAndRunTheirPhaseAgainWhileItRuns) {
    FrameLoop loop;
    std::vector<std::string> seen;
    Disposable self;
    Disposable later;
    bool nested = false;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> posted = token;
    // The callable holds a copy of the token, and after the reset below it is the sole owner. The
    // weak pointer therefore expires exactly when the loop lets go of the callable.
    loop.Post(FramePhase::Update, "t", [&seen, token] { seen.push_back("once"); });
    token.reset();
    self = loop.AddCallback(FramePhase::Update, "t", [&] {
        seen.push_back("self");
        self.Dispose(); // its callable stays alive while it runs
        seen.push_back("self still running");
    });
    auto first = loop.AddCallback(FramePhase::Update, "t", [&] {
        seen.push_back("first");
        later.Dispose();
        // Without this flag the callback would re-enter the phase without end.
        if (!nested) {
            nested = true;
            loop.RunPhase(FramePhase::Update); // runs neither the run-once callback nor the disposed ones
        }
    });
    later = loop.AddCallback(FramePhase::Update, "t", [&] { seen.push_back("later"); });
    loop.RunPhase(FramePhase::Update);
    // The outer run gives "once", both "self" entries and "first". That callback disposes "later"
    // and starts the nested run, which adds the second "first"; "later" never runs, although it
    // was registered when the phase began.
    EXPECT_EQ(seen, (std::vector<std::string>{"once", "self", "self still running", "first", "first"}));
    EXPECT_TRUE(posted.expired()) << "a run-once callable is released once it ran";
    seen.clear();
    loop.RunPhase(FramePhase::Update);
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
}

TEST(FrameLoop, NoFixedStepAtTimeScaleZero) {
    FrameLoop loop;
    int steps = 0;
    auto sub = loop.AddCallback(FramePhase::FixedUpdate, "t", [&] { ++steps; });
    loop.GetTime().SetTimeScale(0);
    loop.RunFrame(0.1);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(loop.GetTime().GameTime(), 0.0);
    loop.GetTime().SetTimeScale(1);
    loop.GetTime().SetFixedDeltaTime(1.0f / 64);
    // Both values are powers of two, so 1/32 s divides into exactly two steps of 1/64 s with no
    // rounding.
    loop.RunFrame(1.0 / 32);
    EXPECT_EQ(steps, 2);
}

TEST(FrameLoop, ALongFrameRunsTheCappedStepsAndDropsTheRest) {
    FrameLoop loop;
    int steps = 0;
    auto sub = loop.AddCallback(FramePhase::FixedUpdate, "t", [&] { ++steps; });
    loop.GetTime().SetFixedDeltaTime(0.02f);
    ASSERT_EQ(loop.GetTime().MaxStepsPerFrame(), 8);
    loop.RunFrame(1.0);
    EXPECT_EQ(steps, 8) << "one second holds 50 steps; the cap runs 8";
    steps = 0;
    // Had the 42 steps beyond the cap been kept as backlog, this short frame would run 8 again
    // instead of 1.
    loop.RunFrame(0.02);
    EXPECT_EQ(steps, 1) << "the time past the cap is dropped, not run as another burst";
}

TEST(FrameLoop, ThrowingCallbackIsLoggedAndOthersRun) {
    FrameLoop loop;
    LogCapture capture;
    int ran = 0;
    auto a = loop.AddCallback(FramePhase::Update, "Boom", [] { throw std::runtime_error("bad"); });
    auto b = loop.AddCallback(FramePhase::Update, "Ok", [&] { ++ran; });
    loop.RunFrame(0.1);
    EXPECT_EQ(ran, 1);
    // The name passed to AddCallback is what identifies the failing callback in the log.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[Boom]"));
}

TEST(CancellationToken, CallbacksRunInOrderInsideCancelAndLinkedSourcesFollow) {
    CancellationTokenSource parent;
    auto linked = CancellationTokenSource::CreateLinked({parent.Token()});
    std::vector<int> order;
    auto r1 = parent.Token().Register([&] { order.push_back(1); });
    auto r2 = linked->Token().Register([&] { order.push_back(2); });
    auto r3 = parent.Token().Register([&] { order.push_back(3); });
    parent.Cancel();
    // The link was registered on the parent first, so the linked source cancels first.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
    EXPECT_TRUE(linked->IsCancellationRequested());
    // Cancelling again is harmless and runs no callback a second time, so the list stays at three
    // entries.
    parent.Cancel();
    EXPECT_EQ(order.size(), 3u);
    bool late = false;
    // The token is already cancelled, so Register runs the callback before it returns; a late
    // subscriber cannot miss the cancellation.
    auto r4 = parent.Token().Register([&] { late = true; });
    EXPECT_TRUE(late);
}

/*
 * Sends work to the thread pool from a frame loop and checks where and when the awaiting side
 * continues. Offload notes threads, frames and phase in a Seen owned by the test, RunUntilDone
 * pumps frames until the task is done, and only then are the notes read. A finished job reaches
 * its awaiter through a run frame, so a test that waits for a result has to keep the loop turning.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/platform/tasks/TaskTestSupport.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/RunOnThreadPool.hpp"
#include "platform/tasks/TaskScheduler.hpp"
#include "platform/tasks/Task.hpp"

using namespace Brackwell::Platform;
using Brackwell::Platform::Testing::TaskFixture;

namespace {

class ThreadPoolHandoff : public TaskFixture {
protected:
    // Frames until the task is done; the worker needs real time, so each
    // frame also yields the thread. Bounded so a fault fails instead of hanging.
    template <class T>
    void RunUntilDone(Task<T>& task) {
        for (int i = 0; i < 200000 && !task.IsCompleted(); ++i) {
            Loop.RunFrame(Dt);
            std::this_thread::yield();
        }
        // ASSERT_TRUE returns from the enclosing function, which is why this helper is void and
        // reports through gtest instead of a return value.
        ASSERT_TRUE(task.IsCompleted()) << "the thread-pool task never came back";
    }
};

// Offload keeps a reference, so a Seen must outlive its task. The worker writes Worker and the
// coroutine body writes the rest; the defaults mean "never reached".
struct Seen {
    std::thread::id Worker;
    std::thread::id Continuation;
    std::int64_t StartFrame = -1;
    std::int64_t ResumeFrame = -1;
    FramePhase Phase = FramePhase::Count;
};

Task<int> Offload(Seen& seen, CancellationToken token) {
    seen.StartFrame = FrameLoop::Current()->GetTime().FrameCount();
    const int value = co_await RunOnThreadPool(
        [&seen] {
            seen.Worker = std::this_thread::get_id();
            return 42;
        },
        token);
    // Reached only when the work succeeded: a cancellation or exception leaves the coroutine at
    // the co_await, and these three fields keep their defaults.
    seen.Continuation = std::this_thread::get_id();
    seen.ResumeFrame = FrameLoop::Current()->GetTime().FrameCount();
    seen.Phase = FrameLoop::Current()->CurrentPhase();
    co_return value;
}

} // namespace

TEST_F(ThreadPoolHandoff, WorkRunsOffThreadAndTheResultArrivesOnTheMainThread) {
    Seen seen;
    auto task = Offload(seen, {});
    RunUntilDone(task);
    EXPECT_EQ(task.Result(), 42);
    EXPECT_NE(seen.Worker, std::this_thread::get_id());
    EXPECT_EQ(seen.Continuation, std::this_thread::get_id());
    EXPECT_GT(seen.ResumeFrame, seen.StartFrame) << "resumes in a later frame";
    EXPECT_EQ(seen.Phase, FramePhase::Resumptions);
}

TEST_F(ThreadPoolHandoff, ExceptionsComeBackToTheAwaiter) {
    // The throw happens on a worker, is kept by the task, and surfaces at Result() rather than out
    // of RunFrame.
    auto task = RunOnThreadPool([]() -> int { throw FormatError("bad file"); });
    RunUntilDone(task);
    EXPECT_THROW(task.Result(), FormatError);

    auto voidTask = RunOnThreadPool([] {});
    RunUntilDone(voidTask);
    EXPECT_TRUE(voidTask.IsCompletedSuccessfully());
}

TEST_F(ThreadPoolHandoff, TheTokenIsCheckedBeforeAndAfterTheWork) {
    CancellationTokenSource early;
    early.Cancel();
    std::atomic<bool> ran{false};
    auto never = RunOnThreadPool([&ran] { ran = true; }, early.Token());
    EXPECT_TRUE(never.IsCanceled()) << "an already-cancelled token ends it at once";

    CancellationTokenSource late;
    Seen seen;
    auto task = Offload(seen, late.Token());
    late.Cancel();
    // Holds even if the worker has already finished, because no frame has run since the start.
    EXPECT_FALSE(task.IsCompleted()) << "the work cannot be interrupted; it comes back first";
    RunUntilDone(task);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(seen.Continuation, std::thread::id{});
    // Checked last, after frames were pumped for the other task, so a job queued by mistake would
    // have had time to run.
    EXPECT_FALSE(ran.load());
}

TEST_F(ThreadPoolHandoff, WaitingForWorkersMakesTheResultLandInTheNextFrameHoweverSlowTheJob) {
    // A fixed-step run must not depend on the worker's speed: after waiting
    // for the workers, the very next frame resumes the awaiter.
    auto task = RunOnThreadPool([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return 7;
    });
    // Waiting blocks for the job but does not resume anyone; the single frame below does that.
    EXPECT_TRUE(Scheduler().WaitForWorkers(std::chrono::seconds(5)));
    Loop.RunFrame(Dt);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 7);
    EXPECT_TRUE(Scheduler().WaitForWorkers(std::chrono::milliseconds(0))) << "nothing left running";
}

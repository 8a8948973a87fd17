#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/tasks/TaskTestSupport.hpp"
#include "platform/tasks/CompletionSource.hpp"
#include "platform/tasks/Task.hpp"

using namespace Brackwell::Platform;
using Brackwell::Platform::Testing::TaskFixture;

namespace {

using TaskCore = TaskFixture;

Task<int> Recording(std::vector<std::string>& log, CompletionSource<int> gate) {
    log.push_back("started");
    const int value = co_await gate;
    log.push_back("resumed");
    co_return value * 2;
}

Task<int> Outer(std::vector<std::string>& log, CompletionSource<int> gate) {
    log.push_back("outer before");
    const int value = co_await Recording(log, gate);
    log.push_back("outer after");
    co_return value + 1;
}

Task<> Throws(CompletionSource<> gate, bool cancel) {
    co_await gate;
    if (cancel) throw OperationCanceled("stop");
    throw InvalidOperation("boom");
}

Task<int> ReturnsAtOnce(int i) { co_return i; }

} // namespace

TEST_F(TaskCore, StartsEagerlyAndResumesItsAwaiterInsideTheCompletion) {
    std::vector<std::string> log;
    CompletionSource<int> gate;
    auto task = Outer(log, gate);
    EXPECT_EQ(log, (std::vector<std::string>{"outer before", "started"})) << "the body must run to its first suspension";
    EXPECT_FALSE(task.IsCompleted());
    gate.SetResult(20);
    EXPECT_EQ(log, (std::vector<std::string>{"outer before", "started", "resumed", "outer after"}))
        << "the whole chain must resume inside SetResult";
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 41);
}

TEST_F(TaskCore, AwaitingACompletedTaskDoesNotSuspend) {
    auto done = ReturnsAtOnce(7);
    ASSERT_TRUE(done.IsCompleted());
    auto awaiting = [](Task<int>& inner) -> Task<int> { co_return co_await inner; }(done);
    ASSERT_TRUE(awaiting.IsCompleted());
    EXPECT_EQ(awaiting.Result(), 7);
}

TEST_F(TaskCore, OutcomeQueriesAndExceptionsReachTheAwaiter) {
    struct Case {
        const char* Name;
        bool Cancel;
        bool Faulted;
        bool Canceled;
        std::string Kind;
    };
    for (const Case& c : {Case{"failure", false, true, false, "InvalidOperation"},
                          Case{"cancellation", true, false, true, "OperationCanceled"}}) {
        CompletionSource<> gate;
        auto inner = Throws(gate, c.Cancel);
        std::string caught;
        auto outer = [](Task<> t, std::string& seen) -> Task<> {
            try {
                co_await t;
            } catch (const Exception& e) {
                seen = std::string(e.Kind());
            }
        }(std::move(inner), caught);
        EXPECT_FALSE(outer.IsCompleted()) << c.Name;
        gate.SetResult();
        EXPECT_EQ(caught, c.Kind) << c.Name;
        EXPECT_TRUE(outer.IsCompletedSuccessfully()) << c.Name;

        CompletionSource<> gate2;
        auto direct = Throws(gate2, c.Cancel);
        gate2.SetResult();
        EXPECT_TRUE(direct.IsCompleted()) << c.Name;
        EXPECT_EQ(direct.IsFaulted(), c.Faulted) << c.Name;
        EXPECT_EQ(direct.IsCanceled(), c.Canceled) << c.Name;
        EXPECT_NE(direct.Exception(), nullptr) << c.Name;
    }
    EXPECT_EQ(Logs.Count(LogLevel::Error), 0) << "observed errors must not be reported";
}

TEST_F(TaskCore, ResultOfARunningTaskIsAnError) {
    CompletionSource<int> gate;
    std::vector<std::string> log;
    auto task = Recording(log, gate);
    EXPECT_THROW(task.Result(), InvalidOperation);
    gate.SetResult(1);
    EXPECT_EQ(task.Result(), 2);
}

TEST_F(TaskCore, DroppedWhileSuspendedTheCoroutineRunsOnAndFreesItself) {
    std::vector<std::string> log;
    CompletionSource<int> gate;
    const auto before = TaskDiagnostics::LiveFrames();
    {
        auto task = Recording(log, gate);
        EXPECT_EQ(TaskDiagnostics::LiveFrames(), before + 1);
    }
    EXPECT_EQ(TaskDiagnostics::LiveFrames(), before + 1) << "a suspended frame must survive its Task";
    gate.SetResult(3);
    EXPECT_EQ(log.back(), "resumed");
    EXPECT_EQ(TaskDiagnostics::LiveFrames(), before) << "the frame must free itself at completion";
}

TEST_F(TaskCore, DroppedTaskThatFailsLaterReportsTheError) {
    CompletionSource<> gate;
    {
        auto task = Throws(gate, false);
    }
    gate.SetResult();
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "[Task] InvalidOperation: boom"));
}

TEST_F(TaskCore, MillionImmediatelyCompletingAwaitsDoNotGrowTheStack) {
    constexpr int N = 1'000'000;
    CompletionSource<int> ready;
    ready.SetResult(1);
    auto loop = [](CompletionSource<int> source) -> Task<long long> {
        long long sum = 0;
        for (int i = 0; i < N; ++i) {
            sum += co_await ReturnsAtOnce(1);
            sum += co_await source;
            co_await CompletedTask();
        }
        co_return sum;
    }(ready);
    ASSERT_TRUE(loop.IsCompleted());
    EXPECT_EQ(loop.Result(), 2LL * N);
}

TEST_F(TaskCore, LongChainOfSuspendedAwaitersAllResumeFromOneCompletion) {
    // Each level awaits the next; completing the innermost resumes them all.
    constexpr int Depth = 10'000;
    CompletionSource<int> gate;
    struct Chain {
        static Task<int> Level(int depth, CompletionSource<int> source) {
            if (depth == 0) co_return co_await source;
            const int inner = co_await Level(depth - 1, source);
            co_return inner + 1;
        }
    };
    auto top = Chain::Level(Depth, gate);
    gate.SetResult(0);
    ASSERT_TRUE(top.IsCompleted());
    EXPECT_EQ(top.Result(), Depth);
}

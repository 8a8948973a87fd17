#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/tasks/TaskTestSupport.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/CompletionSource.hpp"
#include "platform/tasks/Task.hpp"

using namespace Brackwell::Platform;
using Brackwell::Platform::Testing::TaskFixture;

namespace {

using CompletionSources = TaskFixture;

Task<> Waiter(CompletionSource<int> source, CancellationToken token, std::string name, std::vector<std::string>& log) {
    try {
        const int value = co_await source.Wait(token);
        log.push_back(name + "=" + std::to_string(value));
    } catch (const OperationCanceled&) {
        log.push_back(name + " cancelled");
    }
}

} // namespace

TEST_F(CompletionSources, AwaitersResumeInOrderInsideTheFirstSet) {
    CompletionSource<int> source;
    std::vector<std::string> log;
    auto a = Waiter(source, {}, "a", log);
    auto b = Waiter(source, {}, "b", log);
    auto fromTask = source.Task();
    EXPECT_TRUE(source.TrySetResult(5));
    EXPECT_EQ(log, (std::vector<std::string>{"a=5", "b=5"}));
    EXPECT_EQ(fromTask.Result(), 5);

    EXPECT_FALSE(source.TrySetResult(6));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(InvalidOperation("late"))));
    EXPECT_THROW(source.SetResult(7), InvalidOperation);
    EXPECT_THROW(source.SetCanceled(), InvalidOperation);

    auto late = Waiter(source, {}, "late", log);
    EXPECT_EQ(log.back(), "late=5") << "the first value stays";
}

TEST_F(CompletionSources, ExceptionAndCancellationReachEveryAwaiter) {
    CompletionSource<> failed;
    CompletionSource<> canceled;
    auto f1 = failed.Task();
    auto f2 = failed.Task();
    auto c1 = canceled.Task();
    failed.SetException(std::make_exception_ptr(KeyNotFound("gone")));
    canceled.SetCanceled();
    EXPECT_TRUE(f1.IsFaulted());
    EXPECT_TRUE(f2.IsFaulted());
    EXPECT_THROW(f1.Result(), KeyNotFound);
    EXPECT_THROW(f2.Result(), KeyNotFound);
    EXPECT_TRUE(c1.IsCanceled());
    EXPECT_THROW(failed.SetResult(), InvalidOperation);
}

TEST_F(CompletionSources, CancellingOneWaitEndsOnlyThatWait) {
    CompletionSource<int> source;
    CancellationTokenSource cancel;
    std::vector<std::string> log;
    auto a = Waiter(source, cancel.Token(), "a", log);
    auto b = Waiter(source, {}, "b", log);
    cancel.Cancel();
    EXPECT_EQ(log, (std::vector<std::string>{"a cancelled"})) << "the wait ends inside Cancel()";
    EXPECT_FALSE(source.IsCompleted());
    source.SetResult(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a cancelled", "b=1"}));

    auto c = Waiter(source, cancel.Token(), "c", log);
    EXPECT_EQ(log.back(), "c cancelled") << "an already-cancelled token wins over a completed source";
}

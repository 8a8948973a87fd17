#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/platform/tasks/TaskTestSupport.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/CompletionSource.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/Waits.hpp"
#include "platform/tasks/WhenAll.hpp"
#include "platform/tasks/WhenAny.hpp"

using namespace Brackwell::Platform;
using Brackwell::Platform::Testing::TaskFixture;

namespace {

using Combinators = TaskFixture;

enum class Outcome { Value, Fail, Cancel };

// Completes as told once its gate opens; the failure message names the task.
Task<int> Gated(CompletionSource<Outcome> gate, int id) {
    const Outcome outcome = co_await gate;
    if (outcome == Outcome::Fail) throw InvalidOperation("task " + std::to_string(id));
    if (outcome == Outcome::Cancel) throw OperationCanceled("task " + std::to_string(id));
    co_return id * 10;
}

// Waits whole frames until cancelled; records its cleanup.
Task<int> Looping(int frames, int id, CancellationToken token, std::vector<std::string>& log) {
    struct Cleanup {
        std::vector<std::string>& Log;
        int Id;
        ~Cleanup() { Log.push_back("cleanup " + std::to_string(Id)); }
    } cleanup{log, id};
    for (int i = 0; i < frames; ++i) co_await NextFrame(token);
    log.push_back("finished " + std::to_string(id));
    co_return id;
}

} // namespace

TEST_F(Combinators, WhenAllWaitsForEveryTaskAndKeepsArgumentOrder) {
    CompletionSource<Outcome> g0, g1, g2;
    auto all = WhenAll(Gated(g0, 0), Gated(g1, 1), Gated(g2, 2));
    g2.SetResult(Outcome::Value);
    g0.SetResult(Outcome::Value);
    EXPECT_FALSE(all.IsCompleted());
    g1.SetResult(Outcome::Value);
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(all.Result(), std::make_tuple(0, 10, 20));

    CompletionSource<Outcome> v0, v1;
    std::vector<Task<int>> tasks;
    tasks.push_back(Gated(v0, 1));
    tasks.push_back(Gated(v1, 2));
    auto vec = WhenAll(std::move(tasks));
    v1.SetResult(Outcome::Value);
    v0.SetResult(Outcome::Value);
    EXPECT_EQ(vec.Result(), (std::vector<int>{10, 20}));
}

TEST_F(Combinators, WhenAllEndsWithTheFirstFailureInArgumentOrderThenWithCancellation) {
    struct Case {
        const char* Name;
        std::vector<Outcome> Outcomes;   // per argument
        std::vector<int> CompleteOrder;  // which gate opens when
        bool Canceled;
        std::string Message;
    };
    const std::vector<Case> cases = {
        {"later argument fails first", {Outcome::Fail, Outcome::Fail}, {1, 0}, false, "task 0"},
        {"failure beats an earlier cancellation", {Outcome::Cancel, Outcome::Fail, Outcome::Value}, {0, 2, 1}, false, "task 1"},
        {"cancellation without failures", {Outcome::Value, Outcome::Cancel, Outcome::Value}, {2, 1, 0}, true, "task 1"},
    };
    for (const auto& c : cases) {
        std::vector<CompletionSource<Outcome>> gates(c.Outcomes.size());
        std::vector<Task<int>> tasks;
        for (std::size_t i = 0; i < gates.size(); ++i) tasks.push_back(Gated(gates[i], static_cast<int>(i)));
        auto all = WhenAll(std::move(tasks));
        for (std::size_t k = 0; k + 1 < c.CompleteOrder.size(); ++k) {
            gates[c.CompleteOrder[k]].SetResult(c.Outcomes[c.CompleteOrder[k]]);
            EXPECT_FALSE(all.IsCompleted()) << c.Name << ": completes only after all";
        }
        gates[c.CompleteOrder.back()].SetResult(c.Outcomes[c.CompleteOrder.back()]);
        ASSERT_TRUE(all.IsCompleted()) << c.Name;
        EXPECT_EQ(all.IsCanceled(), c.Canceled) << c.Name;
        try {
            all.Result();
            ADD_FAILURE() << c.Name << ": expected an error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.what(), c.Message) << c.Name;
        }
    }
    EXPECT_EQ(Logs.Count(LogLevel::Error), 0) << "errors WhenAll saw must not be reported as unobserved";
}

TEST_F(Combinators, WhenAnyReturnsTheFirstFinisherAndTheCallerEndsTheLosers) {
    CancellationTokenSource losers;
    std::vector<std::string> log;
    std::vector<Task<int>> tasks;
    tasks.push_back(Looping(5, 0, losers.Token(), log));
    tasks.push_back(Looping(2, 1, losers.Token(), log));
    tasks.push_back(Looping(9, 2, losers.Token(), log));
    auto any = WhenAny(std::move(tasks));
    RunFrames(1);
    EXPECT_FALSE(any.IsCompleted());
    RunFrames(1);
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.Result(), std::make_pair(std::size_t{1}, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"finished 1", "cleanup 1"}));
    RunFrames(1);
    EXPECT_EQ(log.size(), 2u) << "the losers are still running";
    losers.Cancel();
    EXPECT_EQ(log, (std::vector<std::string>{"finished 1", "cleanup 1", "cleanup 0", "cleanup 2"}))
        << "cancelling runs the losers' cleanup at once";
    EXPECT_EQ(Logs.Count(LogLevel::Error), 0) << "losers' cancellation is silent";
}

TEST_F(Combinators, WhenAnyPrefersTheLowestIndexAmongFinishedTasks) {
    CompletionSource<Outcome> open, done1, done2;
    done1.SetResult(Outcome::Value);
    done2.SetResult(Outcome::Value);
    auto any = WhenAny(Gated(open, 0), Gated(done2, 2), Gated(done1, 1));
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.Result(), 1u);
    open.SetResult(Outcome::Value);

    // The vector form: the finished tasks at 1 and 2 both qualify, 1 wins with its value.
    CompletionSource<Outcome> pending, doneA, doneB;
    doneA.SetResult(Outcome::Value);
    doneB.SetResult(Outcome::Value);
    std::vector<Task<int>> tasks;
    tasks.push_back(Gated(pending, 0));
    tasks.push_back(Gated(doneA, 1));
    tasks.push_back(Gated(doneB, 2));
    auto fromVector = WhenAny(std::move(tasks));
    ASSERT_TRUE(fromVector.IsCompleted());
    EXPECT_EQ(fromVector.Result(), std::make_pair(std::size_t{1}, 10));
    pending.SetResult(Outcome::Value);
}

TEST_F(Combinators, WhenAnyEndsWithTheWinnersFailureOrCancellation) {
    for (Outcome outcome : {Outcome::Fail, Outcome::Cancel}) {
        CompletionSource<Outcome> first, second;
        auto any = WhenAny(Gated(first, 0), Gated(second, 1));
        second.SetResult(outcome);
        ASSERT_TRUE(any.IsCompleted());
        EXPECT_EQ(any.IsCanceled(), outcome == Outcome::Cancel);
        EXPECT_EQ(any.IsFaulted(), outcome == Outcome::Fail);
        first.SetResult(Outcome::Value);
    }
    std::vector<Task<int>> none;
    auto empty = WhenAny(std::move(none));
    EXPECT_THROW(empty.Result(), ArgumentOutOfRange);
}

TEST_F(Combinators, ALoserThatFailsLaterIsReportedAsUnobserved) {
    CompletionSource<Outcome> winner, loser;
    auto any = WhenAny(Gated(winner, 0), Gated(loser, 1));
    winner.SetResult(Outcome::Value);
    EXPECT_EQ(any.Result(), 0u);
    loser.SetResult(Outcome::Fail);
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "[Task] InvalidOperation: task 1"));
}

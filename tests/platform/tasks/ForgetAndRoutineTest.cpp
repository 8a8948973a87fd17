#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "tests/platform/tasks/TaskTestSupport.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/CompletionSource.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/Routine.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/UnobservedErrors.hpp"
#include "platform/tasks/Waits.hpp"

using namespace Brackwell::Platform;
using Brackwell::Platform::Testing::TaskFixture;

namespace {

using FireAndForget = TaskFixture;
using Routines = TaskFixture;

Task<> FailAfter(CompletionSource<> gate, bool cancel) {
    co_await gate;
    if (cancel) throw OperationCanceled("owner went away");
    throw InvalidOperation("presenter broke");
}

Routine Steps(std::vector<std::string>& log, int steps) {
    struct Cleanup {
        std::vector<std::string>& Log;
        ~Cleanup() { Log.push_back("cleanup"); }
    } cleanup{log};
    for (int i = 0; i < steps; ++i) {
        log.push_back("step " + std::to_string(i) + " frame " +
                      std::to_string(FrameLoop::Current()->GetTime().FrameCount()));
        co_yield Routine::NextFrame{};
    }
    log.push_back("done");
}

Routine FailingRoutine() {
    co_yield Routine::NextFrame{};
    throw FormatError("bad step");
}

} // namespace

TEST_F(FireAndForget, FailureIsLoggedWithTheTagAndCancellationIsSilent) {
    struct Case {
        const char* Name;
        bool Cancel;
        bool CompleteFirst;
        int Errors;
    };
    for (const Case& c : {Case{"fails while forgotten", false, false, 1}, Case{"failed before forgotten", false, true, 1},
                          Case{"cancelled while forgotten", true, false, 0}, Case{"cancelled before", true, true, 0}}) {
        Logs.Clear();
        CompletionSource<> gate;
        auto task = FailAfter(gate, c.Cancel);
        if (c.CompleteFirst) gate.SetResult();
        Forget(std::move(task));
        if (!c.CompleteFirst) gate.SetResult();
        EXPECT_EQ(Logs.Count(LogLevel::Error), c.Errors) << c.Name;
        if (c.Errors) {
            EXPECT_TRUE(Logs.Contains(LogLevel::Error, "[Task] InvalidOperation: presenter broke")) << c.Name;
        }
    }
}

TEST_F(FireAndForget, TagAndHandlerCanBeReplaced) {
    UnobservedErrors::SetTag("Flow");
    CompletionSource<> gate;
    Forget(FailAfter(gate, false));
    gate.SetResult();
    UnobservedErrors::SetTag("Task");
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "[Flow] InvalidOperation: presenter broke"));

    std::vector<std::string> seen;
    {
        ScopedUnobservedHandler handler([&](const std::exception_ptr& error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                seen.push_back(e.what());
            }
        });
        CompletionSource<> other;
        Forget(FailAfter(other, false));
        other.SetResult();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"presenter broke"}));
    EXPECT_EQ(Logs.Count(LogLevel::Error), 1) << "the replaced handler logs nothing";
}

TEST_F(Routines, FirstStepRunsAtOnceThenOneStepPerFrame) {
    std::vector<std::string> log;
    CancellationTokenSource owner;
    StartRoutine(owner.Token(), Steps(log, 3));
    EXPECT_EQ(log, (std::vector<std::string>{"step 0 frame 0"}));
    RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"step 0 frame 0", "step 1 frame 1", "step 2 frame 2", "done", "cleanup"}));
}

TEST_F(Routines, TheOwnersCancellationEndsTheRoutineInsideCancel) {
    std::vector<std::string> log;
    CancellationTokenSource owner;
    StartRoutine(owner.Token(), Steps(log, 100));
    RunFrames(1);
    owner.Cancel();
    EXPECT_EQ(log, (std::vector<std::string>{"step 0 frame 0", "step 1 frame 1", "cleanup"}));
    RunFrames(2);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(Logs.Count(LogLevel::Error), 0);

    std::vector<std::string> never;
    StartRoutine(owner.Token(), Steps(never, 1));
    EXPECT_TRUE(never.empty()) << "a routine of a cancelled owner must not start";
}

TEST_F(Routines, AnErrorEndsOnlyThatRoutineAndIsReported) {
    std::vector<std::string> log;
    CancellationTokenSource owner;
    StartRoutine(owner.Token(), FailingRoutine());
    StartRoutine(owner.Token(), Steps(log, 3));
    RunFrames(3);
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "[Task] FormatError: bad step"));
    EXPECT_EQ(log.back(), "cleanup");
}

// Shared fixture for the task tests: a current engine (its loop and its task
// scheduler), a log capture, and a check that every coroutine frame a test
// made is gone by its end.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/Engine.hpp"
#include "platform/core/FrameLoop.hpp"
#include "platform/core/Log.hpp"
#include "platform/tasks/TaskDiagnostics.hpp"
#include "platform/tasks/TaskScheduler.hpp"

namespace Brackwell::Platform::Testing {

class TaskFixture : public ::testing::Test {
protected:
    static constexpr double Dt = 1.0 / 30;

    void SetUp() override {
        _baseline = TaskDiagnostics::LiveFrames();
        Loop.MakeCurrent();
    }
    void TearDown() override {
        EXPECT_EQ(TaskDiagnostics::LiveFrames(), _baseline) << "a coroutine frame outlived its test";
    }

    void RunFrames(int n, double dt = Dt) {
        for (int i = 0; i < n; ++i) Loop.RunFrame(dt);
    }

    TaskScheduler& Scheduler() { return Game.System<TaskScheduler>(); }

    Engine Game;
    FrameLoop& Loop = Game.Loop();
    LogCapture Logs;

private:
    std::int64_t _baseline = 0;
};

} // namespace Brackwell::Platform::Testing

// Shared fixture for the task tests: a current frame loop, a log capture, and
// a check that every coroutine frame a test made is gone by its end.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/FrameLoop.hpp"
#include "platform/core/Log.hpp"
#include "platform/tasks/TaskDiagnostics.hpp"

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

    FrameLoop Loop;
    LogCapture Logs;

private:
    std::int64_t _baseline = 0;
};

} // namespace Brackwell::Platform::Testing

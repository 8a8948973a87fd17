/*
 * Checks the frame pacer against a clock moved by hand, so no test waits in real time. FakeTime
 * gives the pacer its clock and a sleep that records the request and advances that clock. The
 * first WaitForNextFrame starts the schedule; later calls sleep until the frame is due and return
 * the time since the one before, up to a limit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frontend/FramePacer.hpp"

namespace Brackwell::Frontend {
namespace {

// A clock that only moves when the pacer sleeps or the test says a frame took
// some work time.
class FakeTime {
public:
    // Both callbacks hold this, so the FakeTime must stay in place and outlive the pacer.
    FramePacer MakePacer() {
        return FramePacer([this] { return Now; },
                          [this](double s) {
                              Sleeps.push_back(s);
                              Now += s;
                          });
    }
    double Now = 100.0;
    std::vector<double> Sleeps;
};

TEST(FramePacerTest, FirstFrameIsZeroAndDoesNotSleep) {
    FakeTime time;
    auto pacer = time.MakePacer();
    EXPECT_EQ(pacer.WaitForNextFrame(), 0.0);
    EXPECT_TRUE(time.Sleeps.empty());
}

struct PacingCase {
    const char* Name;
    int FrameRate;
    double WorkSeconds;
    double ExpectedDelta;
    double ExpectedSleep;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const PacingCase& c, std::ostream* os) { *os << c.Name; }

class FramePacingTest : public testing::TestWithParam<PacingCase> {};

TEST_P(FramePacingTest, SleepsTheRestOfTheFrameAndClampsTheDelta) {
    const auto& c = GetParam();
    FakeTime time;
    auto pacer = time.MakePacer();
    pacer.SetTargetFrameRate(c.FrameRate);
    // Only starts the schedule and sleeps for nothing, so the sum below belongs to the second call
    // alone.
    pacer.WaitForNextFrame();
    time.Now += c.WorkSeconds;
    EXPECT_NEAR(pacer.WaitForNextFrame(), c.ExpectedDelta, 1e-9);
    double slept = 0;
    for (double s : time.Sleeps) {
        slept += s;
    }
    EXPECT_NEAR(slept, c.ExpectedSleep, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Pacer, FramePacingTest,
    testing::Values(PacingCase{"QuickFrameWaitsForTheTarget", 30, 0.01, 1.0 / 30, 1.0 / 30 - 0.01},
                    PacingCase{"SlowFrameDoesNotSleep", 30, 0.05, 0.05, 0.0},
                    PacingCase{"StallIsClampedToAThirdOfASecond", 30, 5.0, 1.0 / 3, 0.0},
                    PacingCase{"UncappedNeverSleeps", 0, 0.001, 0.001, 0.0},
                    PacingCase{"NegativeRateIsUncapped", -1, 0.002, 0.002, 0.0},
                    PacingCase{"SixtyFrames", 60, 0.0, 1.0 / 60, 1.0 / 60}),
    [](const auto& info) { return info.param.Name; });

TEST(FramePacerTest, KeepsCadenceAfterASlightlyLateFrame) {
    FakeTime time;
    auto pacer = time.MakePacer();
    pacer.SetTargetFrameRate(10);
    pacer.WaitForNextFrame();  // t = 100.0
    time.Now += 0.12;          // late by 0.02
    pacer.WaitForNextFrame();
    // The clock now reads 100.17, so the pacer sleeps 0.03 to reach 100.2; counted from the late
    // frame at 100.12 that makes a delta of 0.08.
    time.Now += 0.05;
    // The next frame is due at 100.2, not 0.1 after the late one.
    EXPECT_NEAR(pacer.WaitForNextFrame(), 0.08, 1e-9);
    EXPECT_NEAR(time.Now, 100.2, 1e-9);
}

TEST(FramePacerTest, FarBehindStartsAgainInsteadOfRushing) {
    FakeTime time;
    auto pacer = time.MakePacer();
    pacer.SetTargetFrameRate(10);
    pacer.WaitForNextFrame();
    // The frame was due at 100.1 and the clock reads 101.0. The schedule starts again from there,
    // which puts the next frame at 101.1.
    time.Now += 1.0;
    pacer.WaitForNextFrame();
    time.Sleeps.clear();
    // Without a reset of the schedule the next frames would run back to back.
    EXPECT_NEAR(pacer.WaitForNextFrame(), 0.1, 1e-9);
    ASSERT_EQ(time.Sleeps.size(), 1u);
}

TEST(FramePacerTest, ResetHidesTimeSpentPaused) {
    FakeTime time;
    auto pacer = time.MakePacer();
    pacer.WaitForNextFrame();
    pacer.WaitForNextFrame();
    pacer.Reset();
    // Without the reset this minute would come back as a delta of a third of a second. After it
    // the next call counts as a first frame and returns 0, and the one after that is paced at the
    // default rate of 30.
    time.Now += 60.0;
    EXPECT_EQ(pacer.WaitForNextFrame(), 0.0);
    EXPECT_NEAR(pacer.WaitForNextFrame(), 1.0 / 30, 1e-9);
}

} // namespace
} // namespace Brackwell::Frontend

/*
 * Checks the math helpers mostly by turning axis vectors and comparing where they land, so a
 * quaternion and its negation count as the same rotation. The Euler cases fix the axis directions
 * and the order of the three turns; the later tests build their inputs and expected values with
 * Math::Euler and so rest on them.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.hpp"

using namespace Brackwell::Platform;

namespace {

// Compares each component with an absolute tolerance, since sines and cosines of right angles
// leave small rounding errors. The checks are non-fatal, so one call can report up to three
// differing components.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

} // namespace

TEST(Math, EulerIsDegreesAppliedZThenXThenYOnLeftHandedAxes) {
    struct Case {
        const char* Name;
        Vector3 Euler;
        Vector3 Input;
        Vector3 Expected;
    };
    const Case cases[] = {
        {"yaw turns forward to right", {0, 90, 0}, Math::Forward, Math::Right},
        {"pitch turns forward down", {90, 0, 0}, Math::Forward, -Math::Up},
        {"roll turns right to up", {0, 0, 90}, Math::Right, Math::Up},
        // Z first (right -> up), then X (up -> forward), then Y (forward -> right).
        {"order Z, X, Y", {90, 90, 90}, Math::Right, Math::Right},
        {"order Z, X, Y on up", {90, 90, 90}, Math::Up, Math::Forward},
    };
    // Worked example for (90, 90, 90) on up: Z turns up to left, X leaves left alone because it is
    // its axis, and Y turns left to forward.
    for (const auto& c : cases) ExpectNear(Math::Euler(c.Euler) * c.Input, c.Expected, c.Name);
}

TEST(Math, EulerAnglesRoundTrip) {
    const Vector3 angles[] = {{0, 0, 0}, {10, 20, 30}, {350, 200, 5}, {45, 0, 270}, {80, 135, 60}};
    for (const auto& a : angles) {
        const Quaternion q = Math::Euler(a);
        // Different angle triples can name one rotation, so the rebuilt quaternions are compared
        // and not the angles themselves.
        const Quaternion back = Math::Euler(Math::EulerAngles(q));
        EXPECT_LT(Math::Angle(q, back), 0.05f) << a.x << "," << a.y << "," << a.z;
    }
    ExpectNear(Math::EulerAngles(Math::Euler(10, 20, 30)), {10, 20, 30}, "plain angles come back as given");
}

TEST(Math, LookRotationPointsForwardOrKeepsTheFallback) {
    // A yaw of 33 differs from identity, so a LookRotation that returned identity on bad input
    // would fail here.
    const Quaternion previous = Math::Euler(0, 33, 0);
    struct Case {
        const char* Name;
        Vector3 Forward;
        Vector3 Up;
        bool KeepsFallback;
    };
    const Case cases[] = {
        {"ordinary", {1, 0, 1}, Math::Up, false},
        {"behind", {0, 0, -1}, Math::Up, false},
        {"zero forward", {0, 0, 0}, Math::Up, true},
        {"tiny forward", {1e-9f, 0, 0}, Math::Up, true},
        {"parallel to up", {0, 5, 0}, Math::Up, true},
        {"antiparallel to up", {0, -1, 0}, Math::Up, true},
        {"zero up", {1, 0, 0}, {0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        const Quaternion q = Math::LookRotation(c.Forward, c.Up, previous);
        if (c.KeepsFallback) {
            EXPECT_EQ(q, previous) << c.Name;
        } else {
            // A rotated unit axis has length 1, so the input must be normalised first: (1, 0, 1)
            // becomes about (0.707, 0, 0.707).
            ExpectNear(q * Math::Forward, glm::normalize(c.Forward), c.Name);
            EXPECT_GT((q * Math::Up).y, 0.99f) << c.Name << ": up stays up";
        }
    }
}

TEST(Math, SlerpTakesTheShorterArcAndUnclampedExtrapolates) {
    const Quaternion a = Math::Euler(0, 0, 0);
    const Quaternion b = Math::Euler(0, 90, 0);
    ExpectNear(Math::Slerp(a, b, 0.5f) * Math::Forward, Math::Euler(0, 45, 0) * Math::Forward, "halfway");
    ExpectNear(Math::Slerp(a, b, 2.0f) * Math::Forward, Math::Right, "clamped at 1");
    // At t = 2 the 90 degree turn doubles to 180, and at t = -1 it becomes -90.
    ExpectNear(Math::SlerpUnclamped(a, b, 2.0f) * Math::Forward, -Math::Forward, "extrapolated to 180");
    ExpectNear(Math::SlerpUnclamped(a, b, -1.0f) * Math::Forward, -Math::Right, "extrapolated backwards");
    // -b is the same rotation as b: the path must still be the 90 degree one.
    const Quaternion negB = -b;
    ExpectNear(Math::Slerp(a, negB, 0.5f) * Math::Forward, Math::Euler(0, 45, 0) * Math::Forward, "shorter arc");
    // 270 degrees of yaw the long way is 90 the short way.
    ExpectNear(Math::Slerp(a, Math::Euler(0, 270, 0), 0.5f) * Math::Forward, Math::Euler(0, -45, 0) * Math::Forward,
               "shorter arc across 180");
}

TEST(Math, ClampNeverAssertsOrder) {
    struct Case {
        float Value, Lo, Hi, Expected;
    };
    // Reversed bounds show that the low bound is tested first: in [10, 0], 5 is below 10 and gives
    // 10, while 20 passes that test and then drops to 0. std::clamp has undefined behaviour for
    // such bounds.
    for (const Case c : {Case{5, 0, 10, 5}, Case{-1, 0, 10, 0}, Case{11, 0, 10, 10}, Case{5, 10, 0, 10},
                         Case{-5, 10, 0, 10}, Case{20, 10, 0, 0}}) {
        EXPECT_EQ(Math::Clamp(c.Value, c.Lo, c.Hi), c.Expected) << c.Value << " in [" << c.Lo << ", " << c.Hi << "]";
    }
}

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/CubicBezier.hpp"
#include "platform/tween/Easing.hpp"

using namespace Brackwell::Platform;

namespace {

struct EasePoint {
    Ease Shape;
    float Fraction;
    float Expected;
    float Amplitude = Easing::DefaultOvershoot;
};

constexpr float Tolerance = 1e-4f;

class EaseKeyPoints : public ::testing::TestWithParam<EasePoint> {};

std::string EaseCaseName(const ::testing::TestParamInfo<EasePoint>& info) {
    return std::string(EaseName(info.param.Shape)) + "_" + std::to_string(info.index);
}

} // namespace

TEST_P(EaseKeyPoints, ValueAtFraction) {
    const auto& p = GetParam();
    // A duration of 2 s shows the fraction is elapsed / duration, not elapsed.
    EXPECT_NEAR(Easing::Evaluate(p.Shape, p.Fraction * 2.0f, 2.0f, p.Amplitude), p.Expected, Tolerance)
        << EaseName(p.Shape) << " at " << p.Fraction;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EaseKeyPoints,
    ::testing::Values(EasePoint{Ease::Linear, 0.5f, 0.5f}, EasePoint{Ease::InQuad, 0.5f, 0.25f},
                      EasePoint{Ease::OutQuad, 0.5f, 0.75f}, EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
                      EasePoint{Ease::InOutQuad, 0.75f, 0.875f}, EasePoint{Ease::InCubic, 0.5f, 0.125f},
                      EasePoint{Ease::OutCubic, 0.5f, 0.875f}, EasePoint{Ease::InOutCubic, 0.25f, 0.0625f},
                      EasePoint{Ease::InOutCubic, 0.75f, 0.9375f}, EasePoint{Ease::InSine, 0.5f, 0.29289f},
                      EasePoint{Ease::OutSine, 0.5f, 0.70711f}, EasePoint{Ease::InOutSine, 0.5f, 0.5f},
                      EasePoint{Ease::InQuart, 0.5f, 0.0625f}, EasePoint{Ease::OutQuint, 0.5f, 0.96875f},
                      EasePoint{Ease::InExpo, 0.5f, 0.03125f}, EasePoint{Ease::OutExpo, 0.5f, 0.96875f},
                      EasePoint{Ease::OutCirc, 0.5f, 0.86603f},
                      // Back overshoots past 1 on the way out (1.70158 overshoot).
                      EasePoint{Ease::OutBack, 0.5f, 1.08770f}, EasePoint{Ease::InBack, 0.5f, -0.08770f},
                      // Elastic with amplitude 1 and period 0.3: back at 1 after a quarter period,
                      // at its peak after half of one.
                      EasePoint{Ease::OutElastic, 0.075f, 1.0f, 1.0f}, EasePoint{Ease::OutElastic, 0.15f, 1.35355f, 1.0f},
                      EasePoint{Ease::OutBounce, 0.5f, 0.765625f}, EasePoint{Ease::InBounce, 0.5f, 0.234375f}),
    EaseCaseName);

TEST(Easing, EveryShapeStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f, 1.5f), 0.0f, Tolerance) << EaseName(ease);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.5f, 1.5f), 1.0f, Tolerance) << EaseName(ease);
        EXPECT_EQ(ParseEase(EaseName(ease)), ease) << "name table round trip";
    }
    EXPECT_FALSE(ParseEase("OutWobble").has_value());
}

TEST(Easing, ElasticTakesAmplitudeAndPeriodInSeconds) {
    // Period 0.6 s of a 2 s tween is 0.3 of the duration: the same curve as the default.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.3f, 2.0f, 1.0f, 0.6f),
                Easing::Evaluate(Ease::OutElastic, 0.15f, 1.0f, 1.0f, 0.0f), Tolerance);
    // An amplitude below 1 counts as 1; a larger one swings further.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.15f, 1.0f, 0.2f), 1.35355f, Tolerance);
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.15f, 1.0f, 3.0f), 1.35355f);
}

TEST(Easing, ZeroDurationIsAtItsEndAndLongerTimesExtrapolate) {
    EXPECT_EQ(Easing::Evaluate(Ease::InQuad, 0.0f, 0.0f), 1.0f);
    EXPECT_EQ(Easing::Evaluate(Ease::Linear, 5.0f, -1.0f), 1.0f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Linear, 3.0f, 1.5f), 2.0f, Tolerance) << "unclamped";
    EXPECT_NEAR(Easing::Evaluate(Ease::Linear, -0.75f, 1.5f), -0.5f, Tolerance) << "unclamped";
    EXPECT_TRUE(std::isfinite(Easing::Evaluate(Ease::InOutCirc, 4.0f, 1.0f))) << "circ outside [0, 1] stays real";
}

TEST(EaseCurveTest, HermiteSegmentsHitKeysAndFollowSlopes) {
    const EaseCurve linear = EaseCurve::Linear();
    EXPECT_NEAR(Easing::Evaluate(linear, 0.25f, 1.0f), 0.25f, Tolerance);
    EXPECT_NEAR(Easing::Evaluate(linear, 1.0f, 2.0f), 0.5f, Tolerance);
    // Flat slopes give smoothstep between the keys.
    const EaseCurve smooth({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, Tolerance);
    // Outside the keys the end values hold.
    EXPECT_EQ(smooth.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(smooth.Evaluate(3.0f), 1.0f);
    EXPECT_EQ(EaseCurve().Evaluate(0.5f), 0.0f);
}

TEST(EaseCurveTest, KeysAtOneTimeJumpWithoutDividingByZero) {
    const EaseCurve step({{0, 0, 1, 1}, {0.5f, 0.2f, 0, 0}, {0.5f, 0.8f, 0, 0}, {1, 1, 0, 0}});
    for (float t : {0.49f, 0.5f, 0.51f}) EXPECT_TRUE(std::isfinite(step.Evaluate(t))) << t;
    EXPECT_NEAR(step.Evaluate(0.5f), 0.8f, Tolerance) << "the later key wins at the jump";
    // Keys given out of order are sorted.
    const EaseCurve shuffled({{1, 1, 0, 0}, {0, 0, 0, 0}});
    EXPECT_NEAR(shuffled.Evaluate(0.5f), 0.5f, Tolerance);
}

TEST(CubicBezierTest, ZeroTangentNeverNormalisesAZeroVector) {
    const Quaternion fallback = Math::Euler(0, 45, 0);
    // Handles on their end points: the derivative vanishes at both ends.
    const CubicBezier handlesOnEnds{{0, 0, 0}, {0, 0, 0}, {0, 0, 4}, {0, 0, 4}};
    EXPECT_EQ(handlesOnEnds.Derivative(0.0f), Vector3(0.0f));
    const Vector3 start = glm::normalize(handlesOnEnds.Tangent(0.0f));
    EXPECT_NEAR(start.z, 1.0f, Tolerance) << "leaves toward the next distinct control point";
    const Quaternion facing = handlesOnEnds.LookAlong(1.0f, Math::Up, fallback);
    EXPECT_NEAR(Math::Angle(facing, Math::Identity), 0.0f, 0.01f) << "faces +Z at the end";

    // A curve collapsed to one point has no direction anywhere: the fallback stays.
    const CubicBezier point{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}};
    for (float t : {0.0f, 0.5f, 1.0f}) {
        const Quaternion q = point.LookAlong(t, Math::Up, fallback);
        EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
        EXPECT_NEAR(Math::Angle(q, fallback), 0.0f, 0.01f);
    }
    // A zero up hint keeps the fallback too.
    const CubicBezier line{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}};
    EXPECT_NEAR(Math::Angle(line.LookAlong(0.5f, Vector3(0.0f), fallback), fallback), 0.0f, 0.01f);
    EXPECT_NEAR(line.Point(0.5f).z, 1.5f, Tolerance);
}

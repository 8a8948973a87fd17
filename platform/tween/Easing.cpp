/*
 * Turns an elapsed time and a duration into an eased fraction, either by a formula picked by the
 * Ease value or by reading a keyframed curve. Both entry points first divide elapsed by duration,
 * so the formulas and the local helpers work on a unit interval and know nothing of seconds. The
 * InOut shapes pass through 0.5 at half time, where their two halves meet. Nothing is stored
 * between calls.
 */
#include "platform/tween/Easing.hpp"

#include <cmath>
#include <numbers>

namespace Brackwell::Platform {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness, each starting where the one before ends. At t = 1/2.75 the
// first gives 7.5625 / 7.5625 = 1; at t = 1 the last gives 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic on the unit interval: amplitude a (at least 1), period p as a
// fraction of the duration.
float OutElastic(float t, float a, float p) {
    // The decaying wave only nears its end value (the factor at t = 1 is still 2^-10), so both
    // ends are returned exactly.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    // The phase shift makes the wave start at 0: for a = 1 and p = 0.3, s is 0.075, the sine at t
    // = 0 is -1 and the sum is 0.
    const float s = p / (2 * Pi) * std::asin(1.0f / a);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2 * Pi) / p) + 1.0f;
}

float InElastic(float t, float a, float p) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    const float s = p / (2 * Pi) * std::asin(1.0f / a);
    // With t moved to [-1, 0] the wave grows, its factor reaching 1 at the end.
    t -= 1.0f;
    return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2 * Pi) / p));
}

float InOutElastic(float t, float a, float p) {
    if (t < 0.5f) return 0.5f * InElastic(t * 2, a, p);
    return 0.5f + 0.5f * OutElastic(t * 2 - 1, a, p);
}

} // namespace

float Easing::Evaluate(Ease ease, float elapsed, float duration, float overshootOrAmplitude, float period) {
    // Written as a negation so that a NaN duration also returns 1.
    if (!(duration > 0.0f)) return 1.0f;
    const float t = elapsed / duration;
    const float s = overshootOrAmplitude;
    // The elastic helpers take asin(1 / a), which is undefined for a between 0 and 1.
    const float a = overshootOrAmplitude < 1.0f ? 1.0f : overshootOrAmplitude;
    // Seconds become a fraction of the duration: a period of 0.6 over a duration of 2 gives 0.3.
    const float p = period > 0.0f ? period / duration : 0.3f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * Pi / 2);
    case Ease::OutSine: return std::sin(t * Pi / 2);
    case Ease::InOutSine: return -0.5f * (std::cos(Pi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1.0f + (4.0f - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4 * t * t * t;
        const float u = 2 * t - 2;
        return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
        const float u = t - 1.0f;
        return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f) return 8 * t * t * t * t;
        const float u = t - 1.0f;
        return 1.0f - 8 * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
        const float u = t - 1.0f;
        return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
        if (t < 0.5f) return 16 * t * t * t * t * t;
        const float u = 2 * t - 2;
        return 0.5f * u * u * u * u * u + 1.0f;
    }
    // The power is 2^-10 at t = 0, not 0, hence the exact test.
    case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t == 0.0f) return 0.0f;
        if (t == 1.0f) return 1.0f;
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    // Circ outside [0, 1] would take the root of a negative: clamp there.
    case Ease::InCirc: {
        const float u = t < 0 ? 0 : (t > 1 ? 1 : t);
        return 1.0f - std::sqrt(1.0f - u * u);
    }
    case Ease::OutCirc: {
        const float u = (t < 0 ? 0 : (t > 1 ? 1 : t)) - 1.0f;
        return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
        // Doubling after the clamp keeps u in [0, 2], so the roots in both halves stay real.
        const float u = (t < 0 ? 0 : (t > 1 ? 1 : t)) * 2;
        if (u < 1) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
        const float v = u - 2;
        return 0.5f * (std::sqrt(1.0f - v * v) + 1.0f);
    }
    // Dips below 0 first: with s = 1.70158, t = 0.5 gives 0.25 * (1.35079 - 1.70158), about
    // -0.088.
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((s + 1) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
        const float k = s * 1.525f;
        if (t < 0.5f) {
            const float u = 2 * t;
            return 0.5f * (u * u * ((k + 1) * u - k));
        }
        const float u = 2 * t - 2;
        return 0.5f * (u * u * ((k + 1) * u + k) + 2);
    }
    case Ease::InElastic: return InElastic(t, a, p);
    case Ease::OutElastic: return OutElastic(t, a, p);
    case Ease::InOutElastic: return InOutElastic(t, a, p);
    // OutBounce reversed in both time and value.
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

float Easing::Evaluate(const EaseCurve& curve, float elapsed, float duration) {
    // Without a duration the curve is read at its last key. Otherwise a curve ending at 2, after 1
    // second of 4, is read at 0.25 * 2 = 0.5.
    const float fraction = duration > 0.0f ? elapsed / duration : 1.0f;
    return curve.Evaluate(fraction * (curve.Empty() ? 1.0f : curve.EndTime()));
}

} // namespace Brackwell::Platform

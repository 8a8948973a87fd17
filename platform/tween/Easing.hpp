// Ease evaluation: the eased fraction at an elapsed time of a duration. The
// result is not clamped, so an elapsed time outside [0, duration] extrapolates
// the shape (Back and Elastic also overshoot inside it).
#pragma once

#include "platform/tween/Ease.hpp"
#include "platform/tween/EaseCurve.hpp"

namespace Brackwell::Platform {

class Easing {
public:
    static constexpr float DefaultOvershoot = 1.70158f;

    // overshootOrAmplitude is the Back overshoot or the Elastic amplitude
    // (below 1 counts as 1); period is the Elastic period in seconds, 0 for
    // 0.3 of the duration. A duration of 0 (or less) is already at its end: 1.
    static float Evaluate(Ease ease, float elapsed, float duration, float overshootOrAmplitude = DefaultOvershoot,
                          float period = 0.0f);
    // The curve read over [0, 1] of the duration, scaled onto the curve's
    // last key time (1 for curves authored on [0, 1]).
    static float Evaluate(const EaseCurve& curve, float elapsed, float duration);
};

} // namespace Brackwell::Platform

/*
 * Turns normalised blend time into the weight of the incoming camera, clamping the input for every
 * style.
 */
#include "platform/cameras/CameraBlendDefinition.hpp"

#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

float CameraBlendDefinition::Evaluate(float t) const {
    t = Math::Clamp01(t);
    switch (Style) {
    case CameraBlendStyle::Cut:
        return 1.0f;
    case CameraBlendStyle::EaseInOut:
        // At t = 0.25 this gives 0.15625, EaseIn 0.0625 and EaseOut 0.4375.
        return t * t * (3.0f - 2.0f * t);
    case CameraBlendStyle::EaseIn:
        return t * t;
    case CameraBlendStyle::EaseOut:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case CameraBlendStyle::Linear:
        return t;
    case CameraBlendStyle::Custom:
        // The curve's result is clamped too, so it cannot overshoot either pose.
        return CustomCurve ? Math::Clamp01(CustomCurve(t)) : t;
    }
    return t;
}

} // namespace Brackwell::Platform

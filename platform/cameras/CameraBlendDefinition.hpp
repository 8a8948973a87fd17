// How the brain moves from one live camera to the next: a style (the shape of
// the progress curve) and a duration in seconds of game time. A cut, or any
// duration of 0 or less, switches at once.
#pragma once

#include <functional>

namespace Brackwell::Platform {

// Maps normalised blend time (0..1) to blend weight (0..1).
using CameraBlendCurve = std::function<float(float)>;

enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, Linear, Custom };

struct CameraBlendDefinition {
    CameraBlendStyle Style = CameraBlendStyle::EaseInOut;
    float Time = 2.0f;
    // Used by the Custom style; a Custom blend without one runs linearly.
    CameraBlendCurve CustomCurve;

    bool IsCut() const { return Style == CameraBlendStyle::Cut || !(Time > 0.0f); }
    // The weight of the incoming camera at normalised time t (clamped to 0..1).
    float Evaluate(float t) const;
};

} // namespace Brackwell::Platform

// A cubic Bezier curve for path tweens: point, tangent and a facing along the
// path that never normalises a zero vector (coinciding control points make
// the tangent vanish at the ends).
#pragma once

#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

struct CubicBezier {
    Vector3 Start{0.0f};
    Vector3 StartHandle{0.0f};
    Vector3 FinishHandle{0.0f};
    Vector3 Finish{0.0f};

    Vector3 Point(float t) const;
    // The derivative at t; may be zero.
    Vector3 Derivative(float t) const;
    // A direction along the curve at t: the derivative, or where it vanishes
    // the direction toward the next distinct control point, or zero for a
    // curve that is a single point.
    Vector3 Tangent(float t) const;
    // Facing along the tangent with `up` as the up hint; `fallback` when the
    // curve has no direction there or up is parallel to it.
    Quaternion LookAlong(float t, const Vector3& up, const Quaternion& fallback) const;
};

} // namespace Brackwell::Platform

#include "platform/tween/CubicBezier.hpp"

namespace Brackwell::Platform {

namespace {
constexpr float Epsilon = 1e-6f;
}

Vector3 CubicBezier::Point(float t) const {
    const float u = 1.0f - t;
    return u * u * u * Start + 3 * u * u * t * StartHandle + 3 * u * t * t * FinishHandle + t * t * t * Finish;
}

Vector3 CubicBezier::Derivative(float t) const {
    const float u = 1.0f - t;
    return 3 * u * u * (StartHandle - Start) + 6 * u * t * (FinishHandle - StartHandle) + 3 * t * t * (Finish - FinishHandle);
}

Vector3 CubicBezier::Tangent(float t) const {
    const Vector3 d = Derivative(t);
    if (glm::length(d) > Epsilon) return d;
    // The derivative vanishes where a handle sits on its end point: the curve
    // still leaves toward the next distinct control point.
    const Vector3 points[4] = {Start, StartHandle, FinishHandle, Finish};
    if (t < 0.5f) {
        for (int i = 1; i < 4; ++i) {
            const Vector3 v = points[i] - points[0];
            if (glm::length(v) > Epsilon) return v;
        }
    } else {
        for (int i = 2; i >= 0; --i) {
            const Vector3 v = points[3] - points[i];
            if (glm::length(v) > Epsilon) return v;
        }
    }
    return Vector3(0.0f);
}

Quaternion CubicBezier::LookAlong(float t, const Vector3& up, const Quaternion& fallback) const {
    // LookRotation keeps the fallback for a zero forward or a zero (or parallel) up.
    return Math::LookRotation(Tangent(t), up, fallback);
}

} // namespace Brackwell::Platform

// Vectors, quaternions and the rotation helpers the game uses. Axes are
// left-handed: Forward = +Z, Up = +Y, Right = +X; Euler angles are degrees
// applied Z, then X, then Y (rotation = Y * X * Z).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Brackwell::Platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

namespace Math {

inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline const Quaternion Identity{1.0f, 0.0f, 0.0f, 0.0f};

Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
inline Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
// The Euler angles (degrees, each in [0, 360)) that Euler() turns back into q.
Vector3 EulerAngles(const Quaternion& q);

// The rotation whose forward is `forward` and whose up is as close to `up` as
// it can be. A zero forward, or one parallel to up, has no such rotation:
// `fallback` (typically the current rotation) is returned instead.
Quaternion LookRotation(const Vector3& forward, const Vector3& up, const Quaternion& fallback);
inline Quaternion LookRotation(const Vector3& forward, const Quaternion& fallback) {
    return LookRotation(forward, Up, fallback);
}

// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// The same arc, extrapolated for t outside [0, 1].
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Angle between two rotations in degrees.
float Angle(const Quaternion& a, const Quaternion& b);

// Never asserts lo <= hi: below lo gives lo, otherwise above hi gives hi.
template <class T>
constexpr T Clamp(T value, T lo, T hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

} // namespace Math
} // namespace Brackwell::Platform

/*
 * Converts between Euler angles and quaternions, builds look rotations, and interpolates or
 * measures between rotations. Degrees are used at the interface and radians inside. EulerAngles
 * reads its angles from matrix entries that follow from the multiplication order in Euler, so the
 * two must change together.
 */
#include "platform/core/Math.hpp"

#include <cmath>

namespace Brackwell::Platform::Math {

namespace {
constexpr float DegToRad = 3.14159265358979323846f / 180.0f;
constexpr float RadToDeg = 180.0f / 3.14159265358979323846f;

float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360 in float; this brings it
    // back to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
} // namespace

Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) {
    const Quaternion qx = glm::angleAxis(xDegrees * DegToRad, Right);
    const Quaternion qy = glm::angleAxis(yDegrees * DegToRad, Up);
    const Quaternion qz = glm::angleAxis(zDegrees * DegToRad, Forward);
    // The rightmost factor acts on a vector first, hence Z, X, Y.
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& q) {
    // For R = Ry * Rx * Rz: R[2][1] (column 2, row 1) = -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the entry just past 1, where asin gives NaN.
    const float sx = Clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y;
    float z;
    // Past about 89.2 degrees of pitch, cos(x) scales both atan2 arguments towards zero, leaving
    // mostly rounding noise.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y - z (or y + z) is defined; put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * RadToDeg), Wrap360(y * RadToDeg), Wrap360(z * RadToDeg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up, const Quaternion& fallback) {
    const float length = glm::length(forward);
    // Written negated so that a NaN length also returns the fallback.
    if (!(length > 1e-6f)) return fallback;
    const Vector3 z = forward / length;
    const Vector3 side = glm::cross(up, z);
    const float sideLength = glm::length(side);
    if (!(sideLength > 1e-6f)) return fallback;
    const Vector3 x = side / sideLength;
    // Already unit length, since z and x are perpendicular unit vectors.
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion to = b;
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0) {
        // q and -q are the same rotation; flipping one when the dot is negative picks the shorter
        // arc.
        to = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f) {
        // Nearly the same rotation: a normalised lerp is exact enough and stable.
        return glm::normalize(Quaternion(a.w + (to.w - a.w) * t, a.x + (to.x - a.x) * t,
                                         a.y + (to.y - a.y) * t, a.z + (to.z - a.z) * t));
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    // The weights need not sum to 1: at theta = 60 degrees and t = 0.5, both are 0.5 / 0.866 =
    // 0.577.
    const float wa = std::sin((1 - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return glm::normalize(Quaternion(a.w * wa + to.w * wb, a.x * wa + to.x * wb, a.y * wa + to.y * wb,
                                     a.z * wa + to.z * wb));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

float Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q measure as 0 apart. The dot is the cosine of half the
    // angle: rotations 90 degrees apart give 0.7071, acos gives 45, doubled to 90.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * RadToDeg;
}

} // namespace Brackwell::Platform::Math

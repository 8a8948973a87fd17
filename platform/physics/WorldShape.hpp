// A collider's shape placed in world space for one query: the exact shape the
// overlap, sweep and ray tests work on, and its axis-aligned bounds for the
// cheap first rejection.
#pragma once

#include <glm/mat3x3.hpp>

#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

enum class ShapeKind { Box, Sphere, Capsule };

struct WorldShape {
    ShapeKind Kind = ShapeKind::Sphere;
    // Box and sphere: the centre. Capsule: the middle of its segment.
    Vector3 Center{0.0f};
    // Box: its unit axes as columns and its half sizes along them.
    glm::mat3 Axes{1.0f};
    Vector3 HalfExtents{0.0f};
    // Sphere and capsule.
    float Radius = 0;
    // Capsule: the centres of its two end spheres (equal for a capsule no
    // taller than it is wide, which is then a sphere).
    Vector3 SegmentA{0.0f};
    Vector3 SegmentB{0.0f};
    Vector3 BoundsMin{0.0f};
    Vector3 BoundsMax{0.0f};

    static WorldShape Box(const Vector3& center, const glm::mat3& axes, const Vector3& halfExtents);
    static WorldShape Sphere(const Vector3& center, float radius);
    static WorldShape Capsule(const Vector3& a, const Vector3& b, float radius);

    bool BoundsOverlap(const WorldShape& other) const {
        return BoundsMin.x <= other.BoundsMax.x && other.BoundsMin.x <= BoundsMax.x && BoundsMin.y <= other.BoundsMax.y &&
               other.BoundsMin.y <= BoundsMax.y && BoundsMin.z <= other.BoundsMax.z && other.BoundsMin.z <= BoundsMax.z;
    }
};

} // namespace Brackwell::Platform

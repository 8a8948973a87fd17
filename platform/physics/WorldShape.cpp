/*
 * Builds box, sphere and capsule shapes, filling in both the data for the exact tests and the
 * bounds that enclose it.
 */
#include "platform/physics/WorldShape.hpp"

#include <glm/common.hpp>

namespace Brackwell::Platform {

WorldShape WorldShape::Box(const Vector3& center, const glm::mat3& axes, const Vector3& halfExtents) {
    WorldShape s;
    s.Kind = ShapeKind::Box;
    s.Center = center;
    s.Axes = axes;
    s.HalfExtents = halfExtents;
    // Extent along each world axis: the box's half sizes projected onto it.
    const glm::mat3 absAxes(glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2]));
    // Absolute values keep negative axis components from shrinking the bounds. Half sizes (1, 1,
    // 1) turned 45 degrees about Y give about (1.41, 1, 1.41).
    const Vector3 extent = absAxes * halfExtents;
    s.BoundsMin = center - extent;
    s.BoundsMax = center + extent;
    return s;
}

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
    WorldShape s;
    s.Kind = ShapeKind::Sphere;
    // Both segment ends sit at the centre, so segment-and-radius code can treat a sphere as a
    // capsule of zero length.
    s.Center = s.SegmentA = s.SegmentB = center;
    s.Radius = radius;
    s.BoundsMin = center - Vector3(radius);
    s.BoundsMax = center + Vector3(radius);
    return s;
}

WorldShape WorldShape::Capsule(const Vector3& a, const Vector3& b, float radius) {
    WorldShape s;
    s.Kind = ShapeKind::Capsule;
    s.Center = (a + b) * 0.5f;
    s.SegmentA = a;
    s.SegmentB = b;
    s.Radius = radius;
    s.BoundsMin = glm::min(a, b) - Vector3(radius);
    s.BoundsMax = glm::max(a, b) + Vector3(radius);
    return s;
}

} // namespace Brackwell::Platform

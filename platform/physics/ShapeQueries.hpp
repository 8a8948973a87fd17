// Exact geometric tests between world shapes: overlap of any two shapes, the
// closest approach of a capsule's segment to a shape (what the character
// controller pushes itself out of) and ray intersection.
#pragma once

#include <optional>

#include "platform/core/Math.hpp"
#include "platform/physics/WorldShape.hpp"

namespace Brackwell::Platform::ShapeQueries {

// True when the shapes touch or intersect.
bool Overlap(const WorldShape& a, const WorldShape& b);

// How a segment lies against a shape's surface.
struct SegmentContact {
    // Distance from the segment to the surface; negative when the segment
    // reaches inside (by how deep).
    float Separation = 0;
    // Unit direction from the shape toward the segment's closest point.
    Vector3 Normal{0.0f, 1.0f, 0.0f};
};
SegmentContact ClosestToSegment(const WorldShape& shape, const Vector3& a, const Vector3& b);

struct RayHit {
    float Distance = 0;
    Vector3 Normal{0.0f};
};
// The first point along the ray (unit direction) within maxDistance. A ray
// that starts inside the shape does not hit it.
std::optional<RayHit> Raycast(const WorldShape& shape, const Vector3& origin, const Vector3& direction,
                              float maxDistance);

} // namespace Brackwell::Platform::ShapeQueries

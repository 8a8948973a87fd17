/*
 * Measures a walk in stages: snap the target to the mesh, compute the path, read its corners,
 * check where it ends, then add up the segments. A stage that fails returns early, so pathLength
 * leaves 0 only once all of them have passed.
 */
#include "foundation/extensions/NavMeshUtil.hpp"

#include <glm/geometric.hpp>

#include "platform/core/Exceptions.hpp"
#include "platform/navigation/NavigationWorld.hpp"

namespace Brackwell::Utils {

bool NavMeshUtil::TryCalculatePathLength(const Platform::NavigationWorld& world, const Platform::Vector3& sourcePosition,
                                         const Platform::Vector3& targetPosition, float acceptableDistanceError,
                                         std::span<Platform::Vector3> cornersBuffer, Platform::NavMeshPath& pathBuffer,
                                         float& pathLength, int areaMask) {
    pathLength = 0;
    const auto target = world.SamplePosition(targetPosition, acceptableDistanceError, areaMask);
    if (!target) return false;
    if (!world.CalculatePath(sourcePosition, *target, pathBuffer, areaMask)) return false;
    const int count = pathBuffer.GetCornersNonAlloc(cornersBuffer);
    // An exact fit counts as full, so a path of 3 corners needs a buffer of at least 4.
    if (count == static_cast<int>(cornersBuffer.size())) {
        throw Platform::InvalidOperation("Corners buffer size reached.");
    }
    if (count == 0) return false;
    // Measured to the requested target, not the snapped point, so a path that stops short is
    // refused.
    if (glm::distance(cornersBuffer[static_cast<std::size_t>(count - 1)], targetPosition) > acceptableDistanceError) {
        return false;
    }
    float length = 0;
    // Starting at the source also counts any gap between it and the first corner.
    Platform::Vector3 previous = sourcePosition;
    for (int i = 0; i < count; ++i) {
        length += glm::distance(previous, cornersBuffer[static_cast<std::size_t>(i)]);
        previous = cornersBuffer[static_cast<std::size_t>(i)];
    }
    pathLength = length;
    return true;
}

} // namespace Brackwell::Utils

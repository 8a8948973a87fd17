// The walking length between two points over the navigation mesh.
#pragma once

#include <span>

#include "platform/core/Math.hpp"
#include "platform/navigation/NavMeshPath.hpp"

namespace Brackwell::Platform {
class NavigationWorld;
}

namespace Brackwell::Utils {

class NavMeshUtil {
public:
    // Finds the mesh point nearest targetPosition within acceptableDistanceError
    // and a path to it from sourcePosition, reading the corners into
    // cornersBuffer (pathBuffer keeps the path). False with length 0 when
    // either is missing or the path ends farther than the error from the
    // target; otherwise the length runs from sourcePosition through every
    // corner. Throws InvalidOperation "Corners buffer size reached." when the
    // corners fill the buffer, as the path may then go on beyond it.
    static bool TryCalculatePathLength(const Platform::NavigationWorld& world, const Platform::Vector3& sourcePosition,
                                       const Platform::Vector3& targetPosition, float acceptableDistanceError,
                                       std::span<Platform::Vector3> cornersBuffer, Platform::NavMeshPath& pathBuffer,
                                       float& pathLength, int areaMask = Platform::NavMeshAllAreas);
};

} // namespace Brackwell::Utils

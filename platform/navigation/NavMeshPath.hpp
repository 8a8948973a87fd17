// A planned path over the navigation mesh: its status and its corners, the
// points where the straight walk from start to end turns.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

// Complete: the path reaches the target. Partial: it ends at the reachable
// point nearest the target. Invalid: there is no path.
enum class NavMeshPathStatus { Complete, Partial, Invalid };
std::string_view EnumName(NavMeshPathStatus status);

// Area masks select polygons by their flags; every walkable polygon carries bit 1.
inline constexpr int NavMeshWalkableArea = 1;
inline constexpr int NavMeshAllAreas = -1;

struct NavMeshPath {
    NavMeshPathStatus Status = NavMeshPathStatus::Invalid;
    std::vector<Vector3> Corners;

    void Clear() {
        Status = NavMeshPathStatus::Invalid;
        Corners.clear();
    }
    // Copies as many corners as fit into buffer; returns how many it wrote.
    int GetCornersNonAlloc(std::span<Vector3> buffer) const;
};

} // namespace Brackwell::Platform

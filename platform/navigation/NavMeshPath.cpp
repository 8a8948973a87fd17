/*
 * Names a path status and copies a path's corners into a buffer that the caller owns.
 */
#include "platform/navigation/NavMeshPath.hpp"

#include <algorithm>

namespace Brackwell::Platform {

std::string_view EnumName(NavMeshPathStatus status) {
    switch (status) {
        case NavMeshPathStatus::Complete: return "Complete";
        case NavMeshPathStatus::Partial: return "Partial";
        case NavMeshPathStatus::Invalid: return "Invalid";
    }
    return {};
}

int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> buffer) const {
    // With 5 corners and a buffer of 3, the first 3 are copied.
    const std::size_t n = std::min(buffer.size(), Corners.size());
    std::copy_n(Corners.begin(), n, buffer.begin());
    return static_cast<int>(n);
}

} // namespace Brackwell::Platform

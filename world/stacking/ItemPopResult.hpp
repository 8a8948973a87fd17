// Where a popped item was, in world space, at the moment it was taken. A miss
// leaves a zero position and an all-zero rotation (not the identity).
#pragma once

#include "platform/core/Math.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

struct ItemPopResult {
    Platform::Vector3 Position{0.0f};
    Platform::Quaternion Rotation{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Brackwell::Dockmere::ItemsStacking

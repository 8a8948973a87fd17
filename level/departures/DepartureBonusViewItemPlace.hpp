// The world pose of one item in the departure bonus crate: where a paid unit
// starts its flight to the reward pile.
#pragma once

#include "platform/core/Math.hpp"

namespace Brackwell::Dockmere::Level::Departures {

struct DepartureBonusViewItemPlace {
    Platform::Vector3 Position{0.0f};
    Platform::Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Brackwell::Dockmere::Level::Departures

/*
 * Turns a slot by the configured angles plus a random yaw; the slot index plays no part.
 */
#include "world/stacking/FishItemsStackShape.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

DOCKMERE_REGISTER(Component, FishItemsStackShape, "FishItemsStackShape");

Platform::Quaternion FishItemsStackShape::CalculateTargetSlotLocalRotation(int) {
    const int yaw = _random.Range(0, 360);
    // A configured yaw of 90 and a draw of 300 add up to 390, the same turn as 30.
    return Platform::Math::Euler(_localRotationEuler.x, _localRotationEuler.y + static_cast<float>(yaw),
                                 _localRotationEuler.z);
}

} // namespace Brackwell::Dockmere::ItemsStacking

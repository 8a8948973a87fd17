// Fish in rows and layers: the configured rotation with a random whole-degree
// yaw in [0, 360) added, drawn anew at every call, so a pile looks tossed.
#pragma once

#include <cstdint>

#include "platform/core/ComponentBase.hpp"
#include "platform/text/Random.hpp"
#include "world/stacking/RowsItemsStackShape.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

class FishItemsStackShape : public Platform::ComponentBase<FishItemsStackShape, RowsItemsStackShape> {
public:
    Platform::Quaternion CalculateTargetSlotLocalRotation(int) override;
    // Tests fix the draws.
    void SetSeed(std::uint32_t seed) { _random.SetSeed(seed); }

private:
    Platform::Random _random;
};

} // namespace Brackwell::Dockmere::ItemsStacking

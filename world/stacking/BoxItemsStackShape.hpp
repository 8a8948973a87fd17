// Boxes in rows and layers, every slot turned by the same configured rotation.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "world/stacking/RowsItemsStackShape.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

class BoxItemsStackShape : public Platform::ComponentBase<BoxItemsStackShape, RowsItemsStackShape> {
public:
    Platform::Quaternion CalculateTargetSlotLocalRotation(int) override { return Platform::Math::Euler(_localRotationEuler); }
};

} // namespace Brackwell::Dockmere::ItemsStacking

// Where slot i of a stack sits under the stack's units parent, and how it is
// turned. Placed beside a stack as its own component.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

class ItemsStackShape : public Platform::Component {
public:
    virtual Platform::Vector3 CalculateTargetSlotLocalPosition(int slotIndex) = 0;
    virtual Platform::Quaternion CalculateTargetSlotLocalRotation(int slotIndex) = 0;
    // How many slots an editor preview draws.
    virtual int GetDebugSlotsAmount() const = 0;

protected:
    ItemsStackShape() = default;
    ItemsStackShape(const ItemsStackShape& other) = default;
};

} // namespace Brackwell::Dockmere::ItemsStacking

// The free slots shared by every stack of a scene. Pop reuses the most
// recently returned slot, or makes a new slot object at the scene root named
// "Slot_00", "Slot_01", ...; Push takes a slot back under the pool's object.
#pragma once

#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "world/stacking/ItemsStackSlot.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

class ItemsStackSlotsPool : public Platform::ComponentBase<ItemsStackSlotsPool> {
public:
    ItemsStackSlotsPool() = default;
    // A copy starts with no slots of its own.
    ItemsStackSlotsPool(const ItemsStackSlotsPool& other) : ComponentBase(other) {}

    ItemsStackSlot Pop();
    void Push(const ItemsStackSlot& slot);

    int FreeCount() const { return static_cast<int>(_slots.size()); }
    int SlotsCreated() const { return _slotsCreated; }

private:
    std::vector<ItemsStackSlot> _slots;
    int _slotsCreated = 0;
};

} // namespace Brackwell::Dockmere::ItemsStacking

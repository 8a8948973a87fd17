/*
 * Hands out slots last in, first out, and creates a new object only when no live free slot is
 * left. Free slots wait under the pool's own transform, and Pop detaches them to the scene root
 * before handing them over.
 */
#include "world/stacking/ItemsStackSlotsPool.hpp"

#include <fmt/format.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

DOCKMERE_REGISTER(Component, ItemsStackSlotsPool, "ItemsStackSlotsPool");

ItemsStackSlot ItemsStackSlotsPool::Pop() {
    // A free slot can die with the pool's own subtree; such slots are dropped.
    while (!_slots.empty()) {
        ItemsStackSlot slot = _slots.back();
        _slots.pop_back();
        if (!slot.IsAlive()) continue;
        slot.SetParent(nullptr);
        return slot;
    }
    Platform::GameObject& object = GetEngine().CreateObject(fmt::format("Slot_{:02}", _slotsCreated));
    ++_slotsCreated;
    return ItemsStackSlot(object);
}

void ItemsStackSlotsPool::Push(const ItemsStackSlot& slot) {
    // Checked before the slot is stored, since SetParent below would throw on a dead slot already
    // in the list.
    if (!slot.IsAlive()) return;
    _slots.push_back(slot);
    slot.SetParent(&GetTransform());
    slot.SetLocalPosition(Platform::Vector3(0.0f));
}

} // namespace Brackwell::Dockmere::ItemsStacking

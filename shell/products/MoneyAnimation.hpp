// Sits on a money item whose parent is where the money goes: the flight
// starts at the player, swings 15 units ahead of them and drops onto the
// parent from 20 units above it, following the parent if it moves. The item
// is destroyed when the flight ends, however it ends.
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/tween/Tweener.hpp"

namespace Brackwell::Platform {
class Transform;
}

namespace Brackwell::Dockmere::Products {

class MoneyAnimation : public Platform::ComponentBase<MoneyAnimation> {
public:
    // The start handle, in the player's local space.
    static constexpr float StartHandleAhead = 15;
    // The finish handle's height, in the anchor's local space.
    static constexpr float FinishHandleHeight = 20;

    // Places the item on the player (position, rotation, local scale 1) and
    // flies it to its parent over duration seconds. The flight dies with the
    // item; destroying the item's object is how it ends either way. Throws
    // InvalidOperation when the item has no parent to land on, and
    // ArgumentOutOfRange for a negative or non-finite duration.
    std::shared_ptr<Platform::Tweener> StartConsumableFlight(Platform::Transform& player, float duration);
};

} // namespace Brackwell::Dockmere::Products

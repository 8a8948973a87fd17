// How a newly pushed item travels into its slot. Placed beside a stack as its
// own component; the stack runs it after the item hangs under its slot.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

class ItemStackPushAnimation : public Platform::Component {
public:
    virtual float PushDuration() const = 0;
    virtual void RunPushAnimation(Platform::GameObject& item, const Platform::Vector3& fromPosition,
                                  const Platform::Quaternion& fromRotation) = 0;
    virtual void KillPushAnimation(Platform::GameObject& item) = 0;

protected:
    ItemStackPushAnimation() = default;
    ItemStackPushAnimation(const ItemStackPushAnimation& other) = default;
};

} // namespace Brackwell::Dockmere::ItemsStacking

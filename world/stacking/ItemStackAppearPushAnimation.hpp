// Push animation: the item grows from nothing to its scale where it stands.
// Content: "AppearDuration" (seconds, default 0.2).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "world/stacking/ItemStackPushAnimation.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

class ItemStackAppearPushAnimation
    : public Platform::ComponentBase<ItemStackAppearPushAnimation, ItemStackPushAnimation> {
public:
    float PushDuration() const override { return _appearDuration; }
    void RunPushAnimation(Platform::GameObject& item, const Platform::Vector3& fromPosition,
                          const Platform::Quaternion& fromRotation) override;
    void KillPushAnimation(Platform::GameObject& item) override;

    template <class V>
    void Fields(V& v);

private:
    float _appearDuration = 0.2f;
};

} // namespace Brackwell::Dockmere::ItemsStacking

// Push animation: the fly animation, started from a fixed anchor's current
// pose instead of where the push came from.
// Content: "FlyPushAnimation" and "Anchor" ({"ref": ...}), both required.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "world/stacking/ItemStackFlyPushAnimation.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

class ItemStackFromAnchorFlyPushAnimation
    : public Platform::ComponentBase<ItemStackFromAnchorFlyPushAnimation, ItemStackPushAnimation> {
public:

    // 0 once the fly animation is gone.
    float PushDuration() const override;
    void RunPushAnimation(Platform::GameObject& item, const Platform::Vector3& fromPosition,
                          const Platform::Quaternion& fromRotation) override;
    void KillPushAnimation(Platform::GameObject& item) override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<ItemStackFlyPushAnimation> _flyPushAnimation;
    Platform::Handle<Platform::GameObject> _anchor;
};

} // namespace Brackwell::Dockmere::ItemsStacking

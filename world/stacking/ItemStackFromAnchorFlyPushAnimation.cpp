/*
 * Passes each push on to a fly animation, with the anchor's pose in place of the push's own start.
 * It holds no tween itself, so the duration and the kill go to that same fly animation.
 */
#include "world/stacking/ItemStackFromAnchorFlyPushAnimation.hpp"

#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

DOCKMERE_REGISTER(Component, ItemStackFromAnchorFlyPushAnimation, "ItemStackFromAnchorFlyPushAnimation");

float ItemStackFromAnchorFlyPushAnimation::PushDuration() const {
    auto* fly = _flyPushAnimation.Get();
    return fly ? fly->PushDuration() : 0.0f;
}

void ItemStackFromAnchorFlyPushAnimation::RunPushAnimation(Platform::GameObject& item, const Platform::Vector3&,
                                                           const Platform::Quaternion&) {
    auto* fly = _flyPushAnimation.Get();
    auto* anchor = _anchor.Get();
    // Without its parts the item simply stays where the push put it.
    if (!fly || !anchor) return;
    // The anchor's pose is read at each push, so moving the anchor affects later flights but not
    // one already started.
    fly->RunPushAnimation(item, anchor->GetTransform().Position(), anchor->GetTransform().Rotation());
}

void ItemStackFromAnchorFlyPushAnimation::KillPushAnimation(Platform::GameObject& item) {
    // The anchor is not needed here: a flight begun before the anchor went away can still be
    // stopped.
    if (auto* fly = _flyPushAnimation.Get()) fly->KillPushAnimation(item);
}

template <class V>
void ItemStackFromAnchorFlyPushAnimation::Fields(V& v) {
    v.Required("FlyPushAnimation", _flyPushAnimation).Required("Anchor", _anchor);
}

DOCKMERE_FIELDS(ItemStackFromAnchorFlyPushAnimation);

} // namespace Brackwell::Dockmere::ItemsStacking

/*
 * Grows a pushed item from zero scale with one tween on its transform, which is also the key a
 * kill finds it by. The start pose is ignored, since the push has already placed the item.
 */
#include "world/stacking/ItemStackAppearPushAnimation.hpp"

#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tween/Tweens.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

DOCKMERE_REGISTER(Component, ItemStackAppearPushAnimation, "ItemStackAppearPushAnimation");

void ItemStackAppearPushAnimation::RunPushAnimation(Platform::GameObject& item, const Platform::Vector3&,
                                                    const Platform::Quaternion&) {
    Platform::Transform& transform = item.GetTransform();
    // Read before the scale is zeroed, or the tween would run from zero to zero. The stack sets
    // the scale to 1 before this runs, so a pooled item once stopped half grown still aims for 1.
    const Platform::Vector3 scale = transform.LocalScale();
    transform.SetLocalScale(Platform::Vector3(0.0f));
    Platform::Tweens::Scale(transform, scale, _appearDuration);
}

void ItemStackAppearPushAnimation::KillPushAnimation(Platform::GameObject& item) {
    Platform::Tweens::Kill(&item.GetTransform());
}

template <class V>
void ItemStackAppearPushAnimation::Fields(V& v) {
    v.Field("AppearDuration", _appearDuration, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(ItemStackAppearPushAnimation);

} // namespace Brackwell::Dockmere::ItemsStacking

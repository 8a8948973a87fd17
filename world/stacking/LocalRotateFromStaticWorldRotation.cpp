/*
 * Builds a custom tween that composes two rotations at every update: a slerp from the start to the
 * end rotation, and a spin about local y multiplied on its right. Both use the same eased
 * fraction, so they finish together.
 */
#include "world/stacking/LocalRotateFromStaticWorldRotation.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/Tweens.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

using Platform::Quaternion;

std::shared_ptr<Platform::Tweener> LocalRotateFromStaticWorldRotation::Create(Platform::Transform& transform,
                                                                           const Quaternion& endValue,
                                                                           const Quaternion& fromRotation,
                                                                           int spinCount, float duration) {
    Platform::Handle<Platform::GameObject> owner(transform.GetGameObject());
    const Quaternion halfTurn = Platform::Math::Euler(0.0f, 180.0f, 0.0f);
    auto apply = [owner, endValue, fromRotation, spinCount, halfTurn](Platform::Tweener& tween, float position) {
        Platform::GameObject* object = owner.Get();
        if (!object) return;
        Platform::Transform& t = object->GetTransform();
        const Platform::Transform* parent = t.Parent();
        // Cancels the parent's world rotation, so that parent times local gives fromRotation again
        // however the parent has turned.
        const Quaternion fromLocal = parent ? glm::inverse(parent->Rotation()) * fromRotation : fromRotation;
        const float a = tween.EasedAt(position);
        const Quaternion q = Platform::Math::Slerp(fromLocal, endValue, a);
        // Counted in half turns, because a whole turn is the identity orientation again and a
        // slerp towards it would not move. With spinCount 2 and a at 0.5 the factor is 2, one
        // whole turn.
        const Quaternion spin =
            Platform::Math::SlerpUnclamped(Quaternion(1.0f, 0.0f, 0.0f, 0.0f), halfTurn, 2.0f * a * spinCount);
        t.SetLocalRotation(q * spin);
    };
    return Platform::Tweens::Custom(
        duration, [](Platform::Tweener&) {}, std::move(apply), [owner] { return owner.IsAlive(); }, &transform);
}

} // namespace Brackwell::Dockmere::ItemsStacking

/*
 * Forwards pose, parenting and tween calls to the slot's object, which is looked up through its
 * handle again on every call. Calls that go through Transform() throw once the object is gone,
 * while linking and killing tweens quietly do nothing then. The move and rotate tweens made here
 * carry the object as their target, and KillTweens finds them by it.
 */
#include "world/stacking/ItemsStackSlot.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/Tweens.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

using Platform::Quaternion;
using Platform::Vector3;

Platform::Transform& ItemsStackSlot::Transform() const {
    Platform::GameObject* object = _object.Get();
    if (!object) throw Platform::ObjectDisposed("The stack slot's object no longer exists");
    return object->GetTransform();
}

Vector3 ItemsStackSlot::LocalPosition() const { return Transform().LocalPosition(); }
void ItemsStackSlot::SetLocalPosition(const Vector3& position) const { Transform().SetLocalPosition(position); }
Quaternion ItemsStackSlot::LocalRotation() const { return Transform().LocalRotation(); }
void ItemsStackSlot::SetLocalRotation(const Quaternion& rotation) const { Transform().SetLocalRotation(rotation); }

void ItemsStackSlot::SetParent(Platform::Transform* parent) const {
    Platform::Transform& transform = Transform();
    // False lets the local values carry over instead of the world pose. Position is meant to
    // survive that way; rotation and scale are reset below, or the slot would bring its old ones
    // along.
    transform.SetParent(parent, false);
    transform.SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(Vector3(1.0f));
}

void ItemsStackSlot::BecomeParentOf(Platform::Transform& child) const { child.SetParent(&Transform(), true); }

void ItemsStackSlot::BecomeLinkOf(Platform::Tween& tween) const {
    if (Platform::GameObject* object = _object.Get()) tween.SetLink(*object);
}

std::shared_ptr<Platform::Tweener> ItemsStackSlot::DoLocalMove(const Vector3& endValue, float duration) const {
    auto tween = Platform::Tweens::LocalMove(Transform(), endValue, duration);
    // KillTweens passes the game object, so the target has to be that object and not its
    // transform.
    tween->SetTarget(_object.Get());
    return tween;
}

std::shared_ptr<Platform::Tweener> ItemsStackSlot::DoLocalRotate(const Vector3& endEulerDegrees, float duration) const {
    auto tween = Platform::Tweens::LocalRotate(Transform(), endEulerDegrees, duration);
    tween->SetTarget(_object.Get());
    return tween;
}

void ItemsStackSlot::KillTweens() const {
    if (Platform::GameObject* object = _object.Get()) Platform::Tweens::Kill(object);
}

} // namespace Brackwell::Dockmere::ItemsStacking

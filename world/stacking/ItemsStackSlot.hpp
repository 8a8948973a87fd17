// One slot of a stack: a small pooled object that a stack shape places and
// that the unit's item hangs under. Two slots are equal when they wrap the
// same object. The tweens of a slot use its object as their target, so
// killing the slot's tweens stops them.
#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/tween/Tweener.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

class ItemsStackSlot {
public:
    ItemsStackSlot() = default;
    explicit ItemsStackSlot(Platform::GameObject& object) : _object(object) {}

    // Null once the slot object is gone.
    Platform::GameObject* Object() const { return _object.Get(); }
    bool IsAlive() const { return _object.IsAlive(); }
    Platform::Transform& Transform() const;

    Platform::Vector3 LocalPosition() const;
    void SetLocalPosition(const Platform::Vector3& position) const;
    Platform::Quaternion LocalRotation() const;
    void SetLocalRotation(const Platform::Quaternion& rotation) const;

    // The slot hangs under parent (none: a root) with identity local rotation
    // and unit scale; its local position is kept.
    void SetParent(Platform::Transform* parent) const;
    // child hangs under the slot, its world pose kept.
    void BecomeParentOf(Platform::Transform& child) const;
    // tween is killed when the slot object is destroyed.
    void BecomeLinkOf(Platform::Tween& tween) const;

    std::shared_ptr<Platform::Tweener> DoLocalMove(const Platform::Vector3& endValue, float duration) const;
    std::shared_ptr<Platform::Tweener> DoLocalRotate(const Platform::Vector3& endEulerDegrees, float duration) const;
    // Kills every tween whose target is the slot object.
    void KillTweens() const;

    bool operator==(const ItemsStackSlot& other) const { return _object == other._object; }

private:
    Platform::Handle<Platform::GameObject> _object;
};

} // namespace Brackwell::Dockmere::ItemsStacking

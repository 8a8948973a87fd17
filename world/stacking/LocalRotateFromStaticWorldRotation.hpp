// The spin of a flying item: a tween of a transform's local rotation to a
// local end rotation, starting from a rotation fixed in the world (converted
// through the current parent at every update), with SpinCount extra whole
// turns about the local up axis on the way; at the end the spin is whole
// turns, so the item rests at the end rotation.
#pragma once

#include <memory>

#include "platform/core/Math.hpp"
#include "platform/tween/Tweener.hpp"

namespace Brackwell::Platform {
class Transform;
}

namespace Brackwell::Dockmere::ItemsStacking {

class LocalRotateFromStaticWorldRotation {
public:
    // Target: the transform.
    static std::shared_ptr<Platform::Tweener> Create(Platform::Transform& transform, const Platform::Quaternion& endValue,
                                                     const Platform::Quaternion& fromRotation, int spinCount,
                                                     float duration);
};

} // namespace Brackwell::Dockmere::ItemsStacking

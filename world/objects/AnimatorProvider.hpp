// Names the animator a world object's animations drive (content field
// "Animator"), so the animation components need not sit on the animator's
// own object.
#pragma once

#include "platform/animation/Animator.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Dockmere::Gameplay::World {

class AnimatorProvider : public Platform::ComponentBase<AnimatorProvider> {
public:
    // Null when the animator is unset or gone.
    Platform::Animator* Animator() const { return _animator.Get(); }

    template <class V>
    void Fields(V& v) {
        v.Field("Animator", _animator, Platform::FieldRule::Required());
    }

private:
    Platform::Handle<Platform::Animator> _animator;
};

} // namespace Brackwell::Dockmere::Gameplay::World

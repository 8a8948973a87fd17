// A world-object component that drives the object's animator through one
// trigger at a time: setting a trigger resets the one set before, so a
// trigger no transition consumed yet cannot fire after a newer one. The
// animator comes from the "AnimatorProvider" field.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Handle.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/objects/AnimatorProvider.hpp"
#include "world/objects/WorldObjectComponentBase.hpp"

namespace Brackwell::Dockmere::Gameplay::World {

template <class T>
class WorldObjectAnimationsBase : public WorldObjectComponentBase<T> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("AnimatorProvider", _provider, Platform::FieldRule::Required());
    }

    // The trigger set last, empty before the first.
    const std::string& CurrentTrigger() const { return _current; }

protected:
    // InvalidOperation when the provider or its animator is gone.
    void SetTrigger(std::string_view trigger) {
        Platform::Animator& animator = Animator();
        if (!_current.empty()) animator.ResetTrigger(_current);
        _current = std::string(trigger);
        animator.SetTrigger(_current);
    }

    Platform::Animator& Animator() const {
        AnimatorProvider* provider = _provider.Get();
        Platform::Animator* animator = provider ? provider->Animator() : nullptr;
        if (!animator) throw Platform::InvalidOperation("The world object's animator is missing");
        return *animator;
    }

private:
    Platform::Handle<AnimatorProvider> _provider;
    std::string _current;
};

} // namespace Brackwell::Dockmere::Gameplay::World

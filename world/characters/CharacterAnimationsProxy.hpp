// Forwards a character's animations to the animated body on another object.
// Content: "Animations" ({"ref": ...}, required).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "world/characters/CharacterAnimationsBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CharacterAnimationsProxy : public Platform::ComponentBase<CharacterAnimationsProxy, CharacterAnimationsBase> {
public:
    // Each throws InvalidOperation once the animations are gone.
    void SetRunning(bool isRunning) override { Target().SetRunning(isRunning); }
    void SetHasStack(bool hasStack) override { Target().SetHasStack(hasStack); }
    Platform::Observable<Platform::Vector3> OnStepAsObservable() const override { return Target().OnStepAsObservable(); }
    Platform::Task<> PlayFlexAsync(Platform::CancellationToken ct) override { return Target().PlayFlexAsync(std::move(ct)); }
    Platform::Task<> PlayEquipAsync(Platform::CancellationToken ct) override { return Target().PlayEquipAsync(std::move(ct)); }

    template <class V>
    void Fields(V& v);

private:
    CharacterAnimationsBase& Target() const;

    Platform::Handle<CharacterAnimationsBase> _animations;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

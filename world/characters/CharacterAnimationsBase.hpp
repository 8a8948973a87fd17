// What a character's body shows: running, carrying, footsteps (world
// positions of each step) and the one-shot flex and equip animations.
#pragma once

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CharacterAnimationsBase : public Platform::Component {
public:
    virtual void SetRunning(bool isRunning) = 0;
    virtual void SetHasStack(bool hasStack) = 0;
    virtual Platform::Observable<Platform::Vector3> OnStepAsObservable() const = 0;
    virtual Platform::Task<> PlayFlexAsync(Platform::CancellationToken ct) = 0;
    virtual Platform::Task<> PlayEquipAsync(Platform::CancellationToken ct) = 0;

protected:
    CharacterAnimationsBase() = default;
    CharacterAnimationsBase(const CharacterAnimationsBase& other) = default;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

// The player's character for the rest of the game: spawned once at Init,
// its presenters started at Run, and its upgrade celebrations.
#pragma once

#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"
#include "world/characters/CharacterBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

class IPlayerCharacterService {
public:
    virtual ~IPlayerCharacterService() = default;

    // Null before Init.
    virtual Characters::CharacterBase* Character() const = 0;
    virtual void Init() = 0;
    virtual void Run() = 0;
    virtual bool IsPlayerCharacter(const Characters::CharacterBase& character) const = 0;
    // The level-up effect and the flex animation together (a capacity raise).
    virtual Platform::Task<> PlayFlexAsync(Platform::CancellationToken ct) = 0;
    // The speed-up effect (a speed raise).
    virtual Platform::Task<> PlaySpeedUpAsync(Platform::CancellationToken ct) = 0;
};

} // namespace Brackwell::Dockmere::Gameplay::Player

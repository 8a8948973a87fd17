// The zone that detects any character: player, passengers, assistants.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/triggers/Trigger.hpp"

namespace Brackwell::Dockmere::Gameplay::Triggers {

class CharacterTrigger
    : public Platform::ComponentBase<CharacterTrigger, Trigger<Characters::CharacterIdsProvider>> {};

} // namespace Brackwell::Dockmere::Gameplay::Triggers

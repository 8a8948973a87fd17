// The zone that detects the player only.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "world/player/PlayerCharacterMarker.hpp"
#include "world/triggers/Trigger.hpp"

namespace Brackwell::Dockmere::Gameplay::Triggers {

class PlayerCharacterTrigger
    : public Platform::ComponentBase<PlayerCharacterTrigger, Trigger<Player::PlayerCharacterMarker>> {};

} // namespace Brackwell::Dockmere::Gameplay::Triggers

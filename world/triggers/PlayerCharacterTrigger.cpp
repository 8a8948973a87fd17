/*
 * Registers PlayerCharacterTrigger by its string name; the marker type alone narrows detection to
 * the player.
 */
#include "world/triggers/PlayerCharacterTrigger.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Triggers {

DOCKMERE_REGISTER(Component, PlayerCharacterTrigger, "PlayerCharacterTrigger");

} // namespace Brackwell::Dockmere::Gameplay::Triggers

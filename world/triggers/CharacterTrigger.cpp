/*
 * Registers CharacterTrigger by its string name; the detection logic is inherited from Trigger.
 */
#include "world/triggers/CharacterTrigger.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Triggers {

DOCKMERE_REGISTER(Component, CharacterTrigger, "CharacterTrigger");

} // namespace Brackwell::Dockmere::Gameplay::Triggers

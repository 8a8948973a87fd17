#include "world/triggers/PlayerCharacterTrigger.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Triggers {

DOCKMERE_COMPONENT(PlayerCharacterTrigger, "PlayerCharacterTrigger");

} // namespace Brackwell::Dockmere::Gameplay::Triggers

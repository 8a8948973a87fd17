#include "world/triggers/CharacterTrigger.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Triggers {

DOCKMERE_COMPONENT(CharacterTrigger, "CharacterTrigger");

} // namespace Brackwell::Dockmere::Gameplay::Triggers

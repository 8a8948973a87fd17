/*
 * Registers the character type id kind under KindName, the text Create passes as kind.
 */
#include "shell/settings/CharacterTypeId.hpp"

#include "platform/scene_io/IdKindRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(IdKind, CharacterTypeId, CharacterTypeId::KindName);

} // namespace Brackwell::Dockmere::Gameplay::Characters

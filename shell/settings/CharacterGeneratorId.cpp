/*
 * Registers the generator id kind under KindName, the same text Create gives its ids.
 */
#include "shell/settings/CharacterGeneratorId.hpp"

#include "platform/scene_io/IdKindRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(IdKind, CharacterGeneratorId, CharacterGeneratorId::KindName);

} // namespace Brackwell::Dockmere::Gameplay::Characters

/*
 * Registers the character id kind under the KindName that Create also uses.
 */
#include "shell/settings/CharacterId.hpp"

#include "platform/scene_io/IdKindRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(IdKind, CharacterId, CharacterId::KindName);

} // namespace Brackwell::Dockmere::Gameplay::Characters

/*
 * Registers the level object id kind under the KindName that Create gives to ids made in code.
 */
#include "shell/settings/LevelObjectPersistenceId.hpp"

#include "platform/scene_io/IdKindRegistry.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(IdKind, LevelObjectPersistenceId, LevelObjectPersistenceId::KindName);

} // namespace Brackwell::Dockmere::Level

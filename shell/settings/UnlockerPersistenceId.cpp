/*
 * Registers the id kind under KindName, which Create also gives to new ids.
 */
#include "shell/settings/UnlockerPersistenceId.hpp"

#include "platform/scene_io/IdKindRegistry.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(IdKind, UnlockerPersistenceId, UnlockerPersistenceId::KindName);

} // namespace Brackwell::Dockmere::Level

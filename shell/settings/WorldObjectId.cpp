/*
 * Registers the id kind under KindName, the kind Create passes to new ids.
 */
#include "shell/settings/WorldObjectId.hpp"

#include "platform/scene_io/IdKindRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::World {

DOCKMERE_REGISTER(IdKind, WorldObjectId, WorldObjectId::KindName);

} // namespace Brackwell::Dockmere::Gameplay::World

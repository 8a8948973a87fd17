/*
 * Registers the pool component under the name "WorldObjectsPool" for scene content.
 */
#include "world/objects/WorldObjectsPool.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::World {

DOCKMERE_REGISTER(Component, WorldObjectsPool, "WorldObjectsPool");

} // namespace Brackwell::Dockmere::Gameplay::World

/*
 * Registers the permission under the name that content uses; its answers are constants in the
 * class.
 */
#include "world/characters/UnlimitedProductReceivePermission.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Component, UnlimitedProductReceivePermission, "UnlimitedProductReceivePermission");

} // namespace Brackwell::Dockmere::Gameplay::Characters

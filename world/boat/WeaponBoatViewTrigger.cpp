/*
 * Registers the pier zone component, whose behaviour comes from its Trigger base over
 * WeaponBoatView.
 */
#include "world/boat/WeaponBoatViewTrigger.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "world/boat/WeaponBoatView.hpp"

namespace Brackwell::Dockmere::Boat {

DOCKMERE_REGISTER(Component, WeaponBoatViewTrigger, "WeaponBoatViewTrigger");

} // namespace Brackwell::Dockmere::Boat

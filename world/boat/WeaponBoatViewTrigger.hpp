// The pier's zone that notices the fishing boat's view: the boat is at the
// pier while its view is inside.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "world/triggers/Trigger.hpp"

namespace Brackwell::Dockmere::Boat {

class WeaponBoatView;

class WeaponBoatViewTrigger
    : public Platform::ComponentBase<WeaponBoatViewTrigger, Gameplay::Triggers::Trigger<WeaponBoatView>> {};

} // namespace Brackwell::Dockmere::Boat

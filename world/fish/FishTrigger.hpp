// The zone that detects fish: the fishing boat's catch zone.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "world/fish/FishView.hpp"
#include "world/triggers/Trigger.hpp"

namespace Brackwell::Dockmere::Fishing {

class FishTrigger : public Platform::ComponentBase<FishTrigger, Gameplay::Triggers::Trigger<FishView>> {};

} // namespace Brackwell::Dockmere::Fishing

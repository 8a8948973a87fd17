// The scene's pools of equipment items, one per equipment id (content field
// "Bindings": the {"id": ...} of an EquipmentId and the item's template).
// Passengers take an item at the equipment point and give it back at their seat.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "shell/pools/KeyedTemplatePoolBehaviour.hpp"
#include "shell/settings/EquipmentId.hpp"

namespace Brackwell::Dockmere::Gameplay::Env {

class EquipmentPool
    : public Platform::ComponentBase<EquipmentPool, ::Brackwell::Utils::Pools::KeyedTemplatePoolBehaviour<EquipmentIdRef>> {};

} // namespace Brackwell::Dockmere::Gameplay::Env

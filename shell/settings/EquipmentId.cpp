/*
 * Registers the equipment id kind under the same KindName that Create gives to ids made in code.
 */
#include "shell/settings/EquipmentId.hpp"

#include "platform/scene_io/IdKindRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Env {

DOCKMERE_REGISTER(IdKind, EquipmentId, EquipmentId::KindName);

} // namespace Brackwell::Dockmere::Gameplay::Env

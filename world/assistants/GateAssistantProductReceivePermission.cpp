/*
 * Registers the permission that refuses every product, so content can attach it to the gate
 * assistant.
 */
#include "world/assistants/GateAssistantProductReceivePermission.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

DOCKMERE_REGISTER(Component, GateAssistantProductReceivePermission, "GateAssistantProductReceivePermission");

} // namespace Brackwell::Dockmere::Gameplay::Assistants

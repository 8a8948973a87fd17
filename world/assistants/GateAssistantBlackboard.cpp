/*
 * Registers the gate assistant's blackboard as a component that content can name; its data is in
 * the header.
 */
#include "world/assistants/GateAssistantBlackboard.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

DOCKMERE_REGISTER(Component, GateAssistantBlackboard, "GateAssistantBlackboard");

} // namespace Brackwell::Dockmere::Gameplay::Assistants

/*
 * Registers the trigger as a component by name; its detection comes from the Trigger base.
 */
#include "world/interaction/InteractableTrigger.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Triggers {

DOCKMERE_REGISTER(Component, InteractableTrigger, "InteractableTrigger");

} // namespace Brackwell::Dockmere::Gameplay::Triggers

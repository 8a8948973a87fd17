/*
 * Registers the state under its content name, with no fields to read and no behaviour of its own.
 */
#include "world/customers/BecomeFirstInDepartureQueueState.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Component, BecomeFirstInDepartureQueueState, "BecomeFirstInDepartureQueueState");

} // namespace Brackwell::Dockmere::Gameplay::Characters

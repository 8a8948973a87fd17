/*
 * Registers the notifier as a component by name; its event handling is inline in the header.
 */
#include "world/navigation/WalkableGeometryNotifier.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Navigation {

DOCKMERE_REGISTER(Component, WalkableGeometryNotifier, "WalkableGeometryNotifier");

} // namespace Brackwell::Dockmere::Gameplay::Navigation

/*
 * Registers PointerDownTrigger under its name; its whole behaviour is inline in the header.
 */
#include "shell/ui/PointerDownTrigger.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Ui {

DOCKMERE_REGISTER(Component, PointerDownTrigger, "PointerDownTrigger");

} // namespace Brackwell::Dockmere::Ui

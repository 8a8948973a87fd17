#include "shell/ui/PointerDownTrigger.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::UI {

DOCKMERE_COMPONENT(PointerDownTrigger, "PointerDownTrigger");

} // namespace Brackwell::Dockmere::UI

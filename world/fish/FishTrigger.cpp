/*
 * Registers the catch zone component under the name "FishTrigger".
 */
#include "world/fish/FishTrigger.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Fishing {

DOCKMERE_REGISTER(Component, FishTrigger, "FishTrigger");

} // namespace Brackwell::Dockmere::Fishing

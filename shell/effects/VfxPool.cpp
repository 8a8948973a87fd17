/*
 * Registers the pool component under the content name "VfxPool".
 */
#include "shell/effects/VfxPool.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Brinewisp::Vfx {

DOCKMERE_REGISTER(Component, VfxPool, "VfxPool");

} // namespace Brackwell::Brinewisp::Vfx

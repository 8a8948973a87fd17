/*
 * Finds an engine's registry, testing for the slot first so that an engine without one yields
 * null.
 */
#include "platform/render/RenderRegistry.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/FrameSystemCatalog.hpp"

namespace Brackwell::Platform {

DOCKMERE_FRAME_SYSTEM(RenderRegistry);

RenderRegistry* RenderRegistry::Of(Engine& engine) {
    return engine.HasSystem(Slot) ? &engine.System<RenderRegistry>() : nullptr;
}

} // namespace Brackwell::Platform

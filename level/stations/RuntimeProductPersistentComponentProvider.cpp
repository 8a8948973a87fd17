/*
 * Registers the memory-only count component under its own name; its behaviour sits inline in the
 * header.
 */
#include "level/stations/RuntimeProductPersistentComponentProvider.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, RuntimeProductPersistentComponentProvider, "RuntimeProductPersistentComponentProvider");

} // namespace Brackwell::Dockmere::Level

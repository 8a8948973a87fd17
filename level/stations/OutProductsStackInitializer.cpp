/*
 * Picks the converter's output count, not the plain product count, out of a saved object.
 */
#include "level/stations/OutProductsStackInitializer.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "shell/persistence/OutProductPersistentComponent.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, OutProductsStackInitializer, "OutProductsStackInitializer");

std::shared_ptr<Persistence::ProductPersistentComponent> OutProductsStackInitializer::FindCount(
    const ::Brackwell::Utils::Persistence::PersistentObject& object) const {
    // Looks without adding, as the object is const: a save with no output count stays without one.
    return object.FirstOrDefault<Persistence::OutProductPersistentComponent>();
}

} // namespace Brackwell::Dockmere::Level

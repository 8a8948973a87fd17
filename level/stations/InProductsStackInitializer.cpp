/*
 * Points the general pile initialiser at the input count of a saved object; the lookup is
 * read-only, so an object without that component is not given one.
 */
#include "level/stations/InProductsStackInitializer.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "shell/persistence/InProductPersistentComponent.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, InProductsStackInitializer, "InProductsStackInitializer");

std::shared_ptr<Persistence::ProductPersistentComponent> InProductsStackInitializer::FindCount(
    const ::Brackwell::Utils::Persistence::PersistentObject& object) const {
    return object.FirstOrDefault<Persistence::InProductPersistentComponent>();
}

} // namespace Brackwell::Dockmere::Level

/*
 * Binds the general product receiver to the input count of a saved object, adding that count
 * component when the object has none yet, so the receiver gets one to raise.
 */
#include "level/stations/ConverterProductReceiver.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "shell/persistence/InProductPersistentComponent.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, ConverterProductReceiver, "ConverterProductReceiver");

std::shared_ptr<Persistence::ProductPersistentComponent> ConverterProductReceiver::GetProductPersistentComponent(
    ::Brackwell::Utils::Persistence::PersistentObject& object) {
    return object.GetOrAdd<Persistence::InProductPersistentComponent>();
}

} // namespace Brackwell::Dockmere::Level

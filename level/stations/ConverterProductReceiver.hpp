// The input shelf of a converter: a receiver whose count is the input count
// of its id's saved object, the one the converter with that id lowers.
#pragma once

#include "level/stations/ProductReceiver.hpp"

namespace Brackwell::Dockmere::Level {

class ConverterProductReceiver : public Platform::ComponentBase<ConverterProductReceiver, ProductReceiver> {
protected:
    std::shared_ptr<Persistence::ProductPersistentComponent> GetProductPersistentComponent(
        ::Brackwell::Utils::Persistence::PersistentObject& object) override;
};

} // namespace Brackwell::Dockmere::Level

// A pile initialiser that reads the input count of a converter's saved object.
#pragma once

#include "level/stations/ProductsStackInitializer.hpp"

namespace Brackwell::Dockmere::Level {

class InProductsStackInitializer : public Platform::ComponentBase<InProductsStackInitializer, ProductsStackInitializer> {
protected:
    std::shared_ptr<Persistence::ProductPersistentComponent> FindCount(
        const ::Brackwell::Utils::Persistence::PersistentObject& object) const override;
};

} // namespace Brackwell::Dockmere::Level

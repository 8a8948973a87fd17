// Gives a station the saved count of items it holds. Stations that work on
// one pile share the count by naming the same level-object id.
#pragma once

#include <memory>

#include "platform/core/Component.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"

namespace Brackwell::Dockmere::Level {

class ProductPersistentComponentProviderBase : public Platform::Component {
public:
    virtual std::shared_ptr<Persistence::ProductPersistentComponent> Get() = 0;

protected:
    ProductPersistentComponentProviderBase() = default;
    ProductPersistentComponentProviderBase(const ProductPersistentComponentProviderBase& other) = default;
};

} // namespace Brackwell::Dockmere::Level

// A count that lives in memory only: made on the first request, the same one
// afterwards, never saved, so it starts at 0 on every launch.
#pragma once

#include <memory>

#include "level/stations/ProductPersistentComponentProviderBase.hpp"
#include "platform/core/ComponentBase.hpp"

namespace Brackwell::Dockmere::Level {

class RuntimeProductPersistentComponentProvider
    : public Platform::ComponentBase<RuntimeProductPersistentComponentProvider, ProductPersistentComponentProviderBase> {
public:
    RuntimeProductPersistentComponentProvider() = default;
    // A copy gets a count of its own.
    RuntimeProductPersistentComponentProvider(const RuntimeProductPersistentComponentProvider& other)
        : Platform::ComponentBase<RuntimeProductPersistentComponentProvider, ProductPersistentComponentProviderBase>(other) {}

    std::shared_ptr<Persistence::ProductPersistentComponent> Get() override {
        if (!_products) _products = std::make_shared<Persistence::ProductPersistentComponent>();
        return _products;
    }

    template <class V>
    void Fields(V&) {}

private:
    std::shared_ptr<Persistence::ProductPersistentComponent> _products;
};

} // namespace Brackwell::Dockmere::Level

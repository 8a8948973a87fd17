// The wallet lookup for callers that require the currency.
#pragma once

#include <memory>

#include "platform/core/Exceptions.hpp"
#include "shell/products/ICommonProductStorage.hpp"

namespace Brackwell::Dockmere::Products {

class CommonProductStorageExtension {
public:
    // ArgumentOutOfRange ("productPersistenceId", the id, "Not found") when TryGet fails.
    static std::shared_ptr<Persistence::ProductPersistentComponent> Get(const ICommonProductStorage& storage,
                                                                         const ProductPersistenceId& id) {
        std::shared_ptr<Persistence::ProductPersistentComponent> component;
        if (storage.TryGet(id, component)) return component;
        throw Platform::ArgumentOutOfRange("productPersistenceId", id.ToString(), "Not found");
    }
};

} // namespace Brackwell::Dockmere::Products

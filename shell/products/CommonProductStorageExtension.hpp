// Wallet lookups: the component for callers that require the currency, and
// the plain amount for readers that show or report it when there is one.
#pragma once

#include <memory>
#include <optional>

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

    // The amount of the currency, or none before the wallet's Init, for an id
    // the save does not hold, or for a saved object without an amount.
    static std::optional<int> TryGetAmount(const ICommonProductStorage& storage, const ProductPersistenceId& id) {
        std::shared_ptr<Persistence::ProductPersistentComponent> component;
        if (!storage.TryGet(id, component) || !component) return std::nullopt;
        return component->Value();
    }
};

} // namespace Brackwell::Dockmere::Products

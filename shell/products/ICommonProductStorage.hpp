// The wallet: one saved amount per currency.
#pragma once

#include <memory>
#include <vector>

#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Products {

class ICommonProductStorage {
public:
    virtual ~ICommonProductStorage() = default;

    // Creates the currencies a save lacks; called once after the save file is read.
    virtual void Init() = 0;
    // False before Init; then the amount of the saved object with the id, if any.
    virtual bool TryGet(const ProductPersistenceId& id,
                        std::shared_ptr<Persistence::ProductPersistentComponent>& component) const = 0;
    // The configured currencies' amounts in list order. Throws as the
    // persistence lookup does when one is missing (before Init).
    virtual std::vector<std::shared_ptr<Persistence::ProductPersistentComponent>> GetAll() const = 0;
    // Whether any saved object has the id, currency or not, Init or not.
    virtual bool Has(const ProductPersistenceId& id) const = 0;
};

} // namespace Brackwell::Dockmere::Products

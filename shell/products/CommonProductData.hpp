// One currency: its id and the amount a first launch starts with.
#pragma once

#include <memory>

#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Platform {
class FieldReader;
}

namespace Brackwell::Dockmere::Products {

class CommonProductData {
public:
    CommonProductData() = default;
    CommonProductData(std::shared_ptr<const ProductPersistenceId> id, int initialAmount)
        : _id(std::move(id)), _initialAmount(initialAmount) {}

    const std::shared_ptr<const ProductPersistenceId>& Id() const { return _id; }
    int InitialAmount() const { return _initialAmount; }

    // The id is required; the initial amount not negative.
    void ReadFields(Platform::FieldReader& reader);

private:
    std::shared_ptr<const ProductPersistenceId> _id;
    int _initialAmount = 0;
};

} // namespace Brackwell::Dockmere::Products

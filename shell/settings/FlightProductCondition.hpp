// One cargo condition of a flight: an amount of one product to load.
#pragma once

#include <memory>

#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Configs {

class FlightProductCondition {
public:
    const std::shared_ptr<const Products::ProductPersistenceId>& ProductPersistenceId() const { return _productPersistenceId; }
    int Amount() const { return _amount; }

    // The product is required; the amount at least 1.
    template <class V>
    void Fields(V& v);

private:
    std::shared_ptr<const Products::ProductPersistenceId> _productPersistenceId;
    int _amount = 0;
};

} // namespace Brackwell::Dockmere::Configs

// A product's price.
#pragma once

#include <memory>

#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Configs {

class ProductPriceData {
public:
    const std::shared_ptr<const Products::ProductPersistenceId>& ProductId() const { return _productId; }
    int Price() const { return _price; }

    // The price is not negative.
    template <class V>
    void Fields(V& v);

private:
    std::shared_ptr<const Products::ProductPersistenceId> _productId;
    int _price = 0;
};

} // namespace Brackwell::Dockmere::Configs

// The two recycling lists: products that are gone when thrown away, and
// products that go back to a sender's shelf. A product in both counts as
// thrown away.
// Content: "ThrowAwayProducts", "ThrowBackProducts" (lists of {"id": ...}).
#pragma once

#include <memory>
#include <vector>

#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Platform {
class FieldReader;
}

namespace Brackwell::Dockmere::Level {

class ProductRecycleParams {
public:
    using ProductList = std::vector<std::shared_ptr<const Products::ProductPersistenceId>>;

    ProductRecycleParams() = default;
    ProductRecycleParams(ProductList throwAwayProducts, ProductList throwBackProducts)
        : _throwAwayProducts(std::move(throwAwayProducts)), _throwBackProducts(std::move(throwBackProducts)) {}

    const ProductList& ThrowAwayProducts() const { return _throwAwayProducts; }
    const ProductList& ThrowBackProducts() const { return _throwBackProducts; }

    static bool Contains(const ProductList& list, const Products::ProductPersistenceId& productId);

    template <class V>
    void Fields(V& v);
    // Null entries are refused.
    void CheckFields(Platform::FieldReader& reader) const;

private:
    ProductList _throwAwayProducts;
    ProductList _throwBackProducts;
};

} // namespace Brackwell::Dockmere::Level

// The stackable goods the game knows.
#pragma once

#include <vector>

#include "platform/scene_io/DataAsset.hpp"
#include "shell/products/ProductData.hpp"

namespace Brackwell::Dockmere::Products {

class ProductsData : public Platform::DataAsset {
public:
    ProductsData() = default;
    explicit ProductsData(std::vector<ProductData> products) : _products(std::move(products)) {}

    // The first entry with the id (GUID equality); ArgumentOutOfRange
    // ("persistenceId", the id, "Not found") when none has it.
    const ProductData& Get(const ProductPersistenceId& id) const;
    const std::vector<ProductData>& GetAll() const { return _products; }

    template <class V>
    void Fields(V& v);

private:
    std::vector<ProductData> _products;
};

} // namespace Brackwell::Dockmere::Products

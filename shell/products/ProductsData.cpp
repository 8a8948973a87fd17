/*
 * Finds products by a linear scan in list order, so when two entries share an id, Get never
 * returns the later one.
 */
#include "shell/products/ProductsData.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Products {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, ProductsData, "ProductsData");

// The result refers into _products, so it must not be used after this asset is gone.
const ProductData& ProductsData::Get(const ProductPersistenceId& id) const {
    for (const auto& product : _products)
        if (id.Equals(product.Id().get())) return product;
    throw Platform::ArgumentOutOfRange("persistenceId", id.ToString(), "Not found");
}

template <class V>
void ProductsData::Fields(V& v) { v.Field("Products", _products); }

DOCKMERE_FIELDS(ProductsData);

} // namespace Brackwell::Dockmere::Products

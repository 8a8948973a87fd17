/*
 * Loads the currency list and finds entries by scanning it in order, so an earlier entry hides a
 * later one with an equal id.
 */
#include "shell/products/CommonProductsData.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Products {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, CommonProductsData, "CommonProductsData");

CommonProductsData::CommonProductsData(std::vector<CommonProductData> products) : _products(std::move(products)) {
    // Covers lists built in code. A loaded list arrives through Fields instead and relies on each
    // entry's own required Id.
    for (const auto& product : _products)
        if (!product.Id()) throw Platform::ArgumentNull("products: a currency without an id");
}

const CommonProductData* CommonProductsData::Get(const ProductPersistenceId& id) const {
    for (const auto& product : _products)
        if (id.Equals(product.Id().get())) return &product;
    return nullptr;
}

template <class V>
void CommonProductsData::Fields(V& v) { v.Field("Products", _products); }

DOCKMERE_FIELDS(CommonProductsData);

} // namespace Brackwell::Dockmere::Products

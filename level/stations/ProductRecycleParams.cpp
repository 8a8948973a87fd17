/*
 * Reads the two recycling lists, reports null entries by their index, and tells whether a product
 * is in a list by comparing ids with Equals, not by pointer.
 */
#include "level/stations/ProductRecycleParams.hpp"

#include <algorithm>
#include <string>

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

bool ProductRecycleParams::Contains(const ProductList& list, const Products::ProductPersistenceId& productId) {
    // Null entries are passed over, and an empty list gives false.
    return std::any_of(list.begin(), list.end(), [&](const auto& id) { return id && productId.Equals(id.get()); });
}

template <class V>
void ProductRecycleParams::Fields(V& v) {
    v.Field("ThrowAwayProducts", _throwAwayProducts).Field("ThrowBackProducts", _throwBackProducts);
}

void ProductRecycleParams::CheckFields(Platform::FieldReader& reader) const {
    for (const char* key : {"ThrowAwayProducts", "ThrowBackProducts"}) {
        const auto& list = std::string(key) == "ThrowAwayProducts" ? _throwAwayProducts : _throwBackProducts;
        // A null third entry of ThrowBackProducts is reported at that field's path followed by
        // [2].
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i]) reader.Fail(reader.FieldPath(key) + "[" + std::to_string(i) + "]", "is required");
    }
}

DOCKMERE_FIELDS(ProductRecycleParams);

} // namespace Brackwell::Dockmere::Level

/*
 * Binds a product and its price; a price of 0 is accepted, and the product is not marked Required
 * as it is in a flight's cargo condition.
 */
#include "shell/settings/ProductPriceData.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

template <class V>
void ProductPriceData::Fields(V& v) {
    v.Field("ProductId", _productId).Field("Price", _price, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(ProductPriceData);

} // namespace Brackwell::Dockmere::Configs

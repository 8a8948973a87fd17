/*
 * Reads one product's content fields: the id must be present, while the icon and the name may be
 * left out.
 */
#include "shell/products/ProductData.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Products {

template <class V>
void ProductData::Fields(V& v) {
    v.Required("Id", _id).Field("Icon", _icon).Field("ReadableName", _readableName);
}

DOCKMERE_FIELDS(ProductData);

} // namespace Brackwell::Dockmere::Products

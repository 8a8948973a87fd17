/*
 * Maps a currency's content fields onto its members, with rules for the id and starting amount but
 * none for the icon.
 */
#include "shell/products/CommonProductData.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Products {

template <class V>
void CommonProductData::Fields(V& v) {
    v.Required("Id", _id).Field("InitialAmount", _initialAmount, Platform::FieldRule::AtLeast(0))
        .Field("Icon", _icon);
}

DOCKMERE_FIELDS(CommonProductData);

} // namespace Brackwell::Dockmere::Products

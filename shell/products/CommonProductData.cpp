#include "shell/products/CommonProductData.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Products {

void CommonProductData::ReadFields(Platform::FieldReader& reader) {
    reader.Required("_id", _id).Field("_initialAmount", _initialAmount, Platform::FieldRule::AtLeast(0))
        .Field("_icon", _icon);
}

} // namespace Brackwell::Dockmere::Products

#include "shell/products/ProductData.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Products {

void ProductData::ReadFields(Platform::FieldReader& reader) {
    reader.Required("_id", _id).Field("_readableName", _readableName).Field("_icon", _icon);
}

} // namespace Brackwell::Dockmere::Products

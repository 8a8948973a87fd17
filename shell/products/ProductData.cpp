#include "shell/products/ProductData.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Products {

void ProductData::ReadFields(Platform::FieldReader& reader) {
    reader.Required("_id", _id).Field("_icon", _icon).Field("_readableName", _readableName);
}

} // namespace Brackwell::Dockmere::Products

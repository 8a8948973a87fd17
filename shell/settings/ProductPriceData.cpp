#include "shell/settings/ProductPriceData.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

void ProductPriceData::ReadFields(Platform::FieldReader& reader) {
    reader.Field("_productId", _productId).Field("_price", _price, Platform::FieldRule::AtLeast(0));
}

} // namespace Brackwell::Dockmere::Configs

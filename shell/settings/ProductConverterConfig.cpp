#include "shell/settings/ProductConverterConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, ProductConverterConfig, "ProductConverterConfig");

void ProductConverterConfig::ReadFields(Platform::FieldReader& reader) {
    ConfigBase::ReadFields(reader);
    reader.Field("_productReceiver", _productReceiver)
        .Field("_productSender", _productSender)
        .Field("_interval", _interval, Platform::FieldRule::AtLeast(0))
        .Field("_fromAmount", _fromAmount, Platform::FieldRule::AtLeast(0))
        .Field("_toAmount", _toAmount, Platform::FieldRule::AtLeast(0));
}

} // namespace Brackwell::Dockmere::Configs

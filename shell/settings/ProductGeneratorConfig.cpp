#include "shell/settings/ProductGeneratorConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, ProductGeneratorConfig, "ProductGeneratorConfig");

void ProductGeneratorConfig::ReadFields(Platform::FieldReader& reader) {
    ConfigBase::ReadFields(reader);
    reader.Field("_interval", _interval, Platform::FieldRule::AtLeast(0))
        .Field("_amount", _amount, Platform::FieldRule::AtLeast(0))
        .Field("_maxAmount", _maxAmount, Platform::FieldRule::AtLeast(0));
}

} // namespace Brackwell::Dockmere::Configs

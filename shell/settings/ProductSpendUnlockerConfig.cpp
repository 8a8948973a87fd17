#include "shell/settings/ProductSpendUnlockerConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, ProductSpendUnlockerConfig, "ProductSpendUnlockerConfig");

void ProductSpendUnlockerConfig::ReadFields(Platform::FieldReader& reader) {
    ConfigBase::ReadFields(reader);
    reader.Field("_amount", _amount, Platform::FieldRule::AtLeast(0));
}

} // namespace Brackwell::Dockmere::Configs

#include "shell/settings/ProductThrowAwayReceiverConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, ProductThrowAwayReceiverConfig, "ProductThrowAwayReceiverConfig");

void ProductThrowAwayReceiverConfig::ReadFields(Platform::FieldReader& reader) {
    ConfigBase::ReadFields(reader);
    reader.Field("_delayBeforeThrowAway", _delayBeforeThrowAway, Platform::FieldRule::AtLeast(0));
}

} // namespace Brackwell::Dockmere::Configs

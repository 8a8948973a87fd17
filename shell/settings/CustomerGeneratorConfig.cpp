#include "shell/settings/CustomerGeneratorConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, CustomerGeneratorConfig, "CustomerGeneratorConfig");

void CustomerGeneratorConfig::ReadFields(Platform::FieldReader& reader) {
    ConfigBase::ReadFields(reader);
    reader.Required("_departureAreaId", _departureAreaId)
        .Field("_delay", _delay, Platform::FieldRule::AtLeast(0))
        .Field("_interval", _interval, Platform::FieldRule::AtLeast(0))
        .Field("_characters", _characters);
    RequireEntries(reader, "_characters", _characters);
}

} // namespace Brackwell::Dockmere::Configs

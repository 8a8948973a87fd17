#include "shell/settings/CustomerConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, CustomerConfig, "CustomerConfig");

void CustomerConfig::ReadFields(Platform::FieldReader& reader) {
    CharacterConfig::ReadFields(reader);
    reader.Field("_speed", _speed);
}

} // namespace Brackwell::Dockmere::Configs

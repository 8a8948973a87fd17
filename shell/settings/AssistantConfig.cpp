#include "shell/settings/AssistantConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, AssistantConfig, "AssistantConfig");

void AssistantConfig::ReadFields(Platform::FieldReader& reader) {
    CharacterConfig::ReadFields(reader);
}

} // namespace Brackwell::Dockmere::Configs

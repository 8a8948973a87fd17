#include "shell/settings/AssistantGeneratorConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, AssistantGeneratorConfig, "AssistantGeneratorConfig");

void AssistantGeneratorConfig::ReadFields(Platform::FieldReader& reader) {
    ConfigBase::ReadFields(reader);
    reader.Field("_characters", _characters).Field("_delay", _delay, Platform::FieldRule::AtLeast(0));
    RequireEntries(reader, "_characters", _characters);
}

} // namespace Brackwell::Dockmere::Configs

/*
 * Registers the assistant generator record and reads its character list and non-negative delay
 * after the base id. The list's entries are then checked one by one in CheckFields.
 */
#include "shell/settings/AssistantGeneratorConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, AssistantGeneratorConfig, "AssistantGeneratorConfig");

template <class V>
void AssistantGeneratorConfig::Fields(V& v) {
    ConfigBase::Fields(v);
    v.Field("Characters", _characters).Field("Delay", _delay, Platform::FieldRule::AtLeast(0));
}

// An empty list passes; only a null entry is reported, by its index.
void AssistantGeneratorConfig::CheckFields(Platform::FieldReader& reader) const {
    RequireEntries(reader, "Characters", _characters);
}

DOCKMERE_FIELDS(AssistantGeneratorConfig);

} // namespace Brackwell::Dockmere::Configs

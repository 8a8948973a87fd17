/*
 * Registers the assistant kind as a loadable config record whose field list is exactly the one
 * inherited from CharacterConfig.
 */
#include "shell/settings/AssistantConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, AssistantConfig, "AssistantConfig");

template <class V>
void AssistantConfig::Fields(V& v) {
    CharacterConfig::Fields(v);
}

DOCKMERE_FIELDS(AssistantConfig);

} // namespace Brackwell::Dockmere::Configs

/*
 * Registers the character record and reads its two hand-over intervals after the base id.
 * AssistantConfig and CustomerConfig call this same field list, so a field added here appears in
 * their content too.
 */
#include "shell/settings/CharacterConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, CharacterConfig, "CharacterConfig");

template <class V>
void CharacterConfig::Fields(V& v) {
    ConfigBase::Fields(v);
    v.Field("ReceiveProductInterval", _receiveProductInterval, Platform::FieldRule::AtLeast(0))
        .Field("SendProductInterval", _sendProductInterval, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(CharacterConfig);

} // namespace Brackwell::Dockmere::Configs

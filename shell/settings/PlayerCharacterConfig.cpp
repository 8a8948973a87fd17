#include "shell/settings/PlayerCharacterConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, PlayerCharacterConfig, "PlayerCharacterConfig");

void PlayerCharacterConfig::ReadFields(Platform::FieldReader& reader) {
    CharacterConfig::ReadFields(reader);
    reader.Field("_unlockTime", _unlockTime, Platform::FieldRule::AtLeast(0));
}

} // namespace Brackwell::Dockmere::Configs

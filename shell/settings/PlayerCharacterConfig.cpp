/*
 * Adds the unlock time to the fields of the character config, which are bound first; a time of 0
 * is accepted.
 */
#include "shell/settings/PlayerCharacterConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, PlayerCharacterConfig, "PlayerCharacterConfig");

template <class V>
void PlayerCharacterConfig::Fields(V& v) {
    // This Fields hides the inherited one, so the character's fields are bound only because of
    // this call.
    CharacterConfig::Fields(v);
    v.Field("UnlockTime", _unlockTime, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(PlayerCharacterConfig);

} // namespace Brackwell::Dockmere::Configs

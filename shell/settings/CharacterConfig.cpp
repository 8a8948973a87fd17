#include "shell/settings/CharacterConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, CharacterConfig, "CharacterConfig");

void CharacterConfig::ReadFields(Platform::FieldReader& reader) {
    ConfigBase::ReadFields(reader);
    reader.Field("_receiveProductInterval", _receiveProductInterval, Platform::FieldRule::AtLeast(0))
        .Field("_sendProductInterval", _sendProductInterval, Platform::FieldRule::AtLeast(0));
}

} // namespace Brackwell::Dockmere::Configs

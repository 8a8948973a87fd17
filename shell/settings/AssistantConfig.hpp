// An assistant kind: a character config with nothing of its own.
#pragma once

#include "shell/settings/CharacterConfig.hpp"

namespace Brackwell::Dockmere::Configs {

class AssistantConfig : public CharacterConfig {
public:
    AssistantConfig() = default;

    template <class V>
    void Fields(V& v);
};

} // namespace Brackwell::Dockmere::Configs

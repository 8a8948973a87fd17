// The player's character config, with how long standing in an unlock zone takes to pay a whole
// price.
#pragma once

#include "shell/settings/CharacterConfig.hpp"

namespace Brackwell::Dockmere::Configs {

class PlayerCharacterConfig : public CharacterConfig {
public:
    PlayerCharacterConfig() = default;
    float UnlockTime() const { return _unlockTime; }

    template <class V>
    void Fields(V& v);

private:
    float _unlockTime = 0;
};

} // namespace Brackwell::Dockmere::Configs

// A passenger kind: a character config with its walking speed.
#pragma once

#include "shell/settings/CharacterConfig.hpp"

namespace Brackwell::Dockmere::Configs {

class CustomerConfig : public CharacterConfig {
public:
    CustomerConfig() = default;
    float Speed() const { return _speed; }

    template <class V>
    void Fields(V& v);

private:
    float _speed = 0;
};

} // namespace Brackwell::Dockmere::Configs

// An assistant generator: the character kinds it hires from and its start delay.
#pragma once

#include <memory>
#include <vector>

#include "shell/settings/CharacterId.hpp"
#include "shell/settings/ConfigBase.hpp"

namespace Brackwell::Dockmere::Configs {

class AssistantGeneratorConfig : public ConfigBase {
public:
    AssistantGeneratorConfig() = default;

    const std::vector<std::shared_ptr<const Gameplay::Characters::CharacterId>>& Characters() const { return _characters; }
    float Delay() const { return _delay; }

    // Every listed character is required.
    template <class V>
    void Fields(V& v);
    // Refuses read values the field list cannot check alone.
    void CheckFields(Platform::FieldReader& reader) const;

private:
    std::vector<std::shared_ptr<const Gameplay::Characters::CharacterId>> _characters;
    float _delay = 0;
};

} // namespace Brackwell::Dockmere::Configs

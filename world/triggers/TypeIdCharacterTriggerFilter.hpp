// Admits the characters whose type is in the allowed list.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/triggers/TriggerFilterBehaviour.hpp"

namespace Brackwell::Dockmere::Gameplay::Triggers {

class TypeIdCharacterTriggerFilter
    : public Platform::ComponentBase<TypeIdCharacterTriggerFilter,
                                     TriggerFilterBehaviour<Characters::CharacterIdsProvider>> {
public:
    TypeIdCharacterTriggerFilter() = default;
    explicit TypeIdCharacterTriggerFilter(std::vector<std::shared_ptr<const Characters::CharacterTypeId>> allowed)
        : _allowedCharacters(std::move(allowed)) {}

    // True when the character's type equals one of the allowed ones.
    bool ShouldPassObject(Characters::CharacterIdsProvider& obj) override;

    // "AllowedCharacters": CharacterTypeId references.
    template <class V>
    void Fields(V& v);

private:
    std::vector<std::shared_ptr<const Characters::CharacterTypeId>> _allowedCharacters;
};

} // namespace Brackwell::Dockmere::Gameplay::Triggers

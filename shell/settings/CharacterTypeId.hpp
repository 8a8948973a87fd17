// One kind of character (player, passenger, carry assistant, gate
// assistant...): trigger filters, senders and receivers serve only some kinds.
// Declared with the game's other id kinds so that every layer that reads the
// content's id files knows the kind.
#pragma once

#include <memory>
#include <string>

#include "foundation/persistence/ScriptableId.hpp"
#include "shell/settings/GameIdAsset.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CharacterTypeId : public Configs::GameIdAsset<::Brackwell::Utils::Persistence::ScriptableId> {
public:
    CharacterTypeId(std::string name, std::string kind, Platform::Guid guid)
        : Configs::GameIdAsset<::Brackwell::Utils::Persistence::ScriptableId>(std::move(name), std::move(kind), guid) {}

    static constexpr const char* KindName = "CharacterTypeId";
    // An id made in code (tests, tools) as the content loader would make it.
    static std::shared_ptr<CharacterTypeId> Create(std::string name, const Platform::Guid& guid) {
        return std::make_shared<CharacterTypeId>(std::move(name), KindName, guid);
    }
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

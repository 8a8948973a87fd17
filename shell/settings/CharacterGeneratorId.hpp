// The id of a customer or assistant generator, the key of its config. Declared with the balance
// data until the world's characters module takes it over.
#pragma once

#include <memory>
#include <string>

#include "foundation/persistence/PersistenceId.hpp"
#include "shell/settings/GameIdAsset.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CharacterGeneratorId : public Configs::GameIdAsset<::Brackwell::Utils::Persistence::PersistenceId> {
public:
    CharacterGeneratorId(std::string name, std::string kind, Platform::Guid guid) : Configs::GameIdAsset<::Brackwell::Utils::Persistence::PersistenceId>(std::move(name), std::move(kind), guid) {}

    static constexpr const char* KindName = "CharacterGeneratorId";
    // An id made in code (tests, tools) as the content loader would make it.
    static std::shared_ptr<CharacterGeneratorId> Create(std::string name, const Platform::Guid& guid) {
        return std::make_shared<CharacterGeneratorId>(std::move(name), KindName, guid);
    }
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

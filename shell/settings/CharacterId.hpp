// One character template kind: the key of its config and of the character pool. Declared with the
// balance data that keys configs by it until the world's characters module takes it over.
#pragma once

#include <memory>
#include <string>

#include "foundation/persistence/ScriptableId.hpp"
#include "shell/settings/GameIdAsset.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CharacterId : public Configs::GameIdAsset<::Brackwell::Utils::Persistence::ScriptableId> {
public:
    CharacterId(std::string name, std::string kind, Platform::Guid guid) : Configs::GameIdAsset<::Brackwell::Utils::Persistence::ScriptableId>(std::move(name), std::move(kind), guid) {}

    static constexpr const char* KindName = "CharacterId";
    // An id made in code (tests, tools) as the content loader would make it.
    static std::shared_ptr<CharacterId> Create(std::string name, const Platform::Guid& guid) {
        return std::make_shared<CharacterId>(std::move(name), KindName, guid);
    }
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

// The id of an unlocker, a kind of level-object id. Declared with the balance data (the unlock
// order lists it) until the level module's unlockers take it over.
#pragma once

#include <memory>
#include <string>

#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "shell/settings/GameIdAsset.hpp"

namespace Brackwell::Dockmere::Level {

class UnlockerPersistenceId : public LevelObjectPersistenceId {
public:
    UnlockerPersistenceId(std::string name, std::string kind, Platform::Guid guid) : LevelObjectPersistenceId(std::move(name), std::move(kind), guid) {}

    static constexpr const char* KindName = "UnlockerPersistenceId";
    // An id made in code (tests, tools) as the content loader would make it.
    static std::shared_ptr<UnlockerPersistenceId> Create(std::string name, const Platform::Guid& guid) {
        return std::make_shared<UnlockerPersistenceId>(std::move(name), KindName, guid);
    }
};

} // namespace Brackwell::Dockmere::Level

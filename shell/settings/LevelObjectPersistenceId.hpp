// The id of one level object and of its saved object. Declared with the balance data that keys
// configs by it until the level module, which owns level objects, takes it over.
#pragma once

#include <memory>
#include <string>

#include "foundation/persistence/PersistenceId.hpp"
#include "shell/settings/GameIdAsset.hpp"

namespace Brackwell::Dockmere::Level {

class LevelObjectPersistenceId : public Configs::GameIdAsset<::Brackwell::Utils::Persistence::PersistenceId> {
public:
    LevelObjectPersistenceId(std::string name, std::string kind, Platform::Guid guid) : Configs::GameIdAsset<::Brackwell::Utils::Persistence::PersistenceId>(std::move(name), std::move(kind), guid) {}

    static constexpr const char* KindName = "LevelObjectPersistenceId";
    // An id made in code (tests, tools) as the content loader would make it.
    static std::shared_ptr<LevelObjectPersistenceId> Create(std::string name, const Platform::Guid& guid) {
        return std::make_shared<LevelObjectPersistenceId>(std::move(name), KindName, guid);
    }
};

} // namespace Brackwell::Dockmere::Level

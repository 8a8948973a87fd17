// The id of one world object, also the id of its saved object. Two ids are
// equal when their GUIDs are; compared as plain ids, they must also be of the
// same kind. Declared with the game's other id kinds, so that every layer that
// reads the content's id files knows the kind.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "foundation/persistence/PersistenceId.hpp"
#include "shell/settings/GameIdAsset.hpp"

namespace Brackwell::Dockmere::Gameplay::World {

class WorldObjectId : public Configs::GameIdAsset<::Brackwell::Utils::Persistence::PersistenceId> {
public:
    WorldObjectId(std::string name, std::string kind, Platform::Guid guid)
        : Configs::GameIdAsset<::Brackwell::Utils::Persistence::PersistenceId>(std::move(name), std::move(kind), guid) {}

    static constexpr const char* KindName = "WorldObjectId";
    // An id made in code (tests, tools) as the content loader would make it.
    static std::shared_ptr<WorldObjectId> Create(std::string name, const Platform::Guid& guid) {
        return std::make_shared<WorldObjectId>(std::move(name), KindName, guid);
    }

    bool operator==(const WorldObjectId& other) const { return Guid() == other.Guid(); }
    // True for the same object, false for none; otherwise the same kind and an equal GUID.
    bool Equals(const ::Brackwell::Utils::Persistence::ScriptableId* other) const {
        return other == this || EqualsSameKind(other);
    }
};

} // namespace Brackwell::Dockmere::Gameplay::World

template <>
struct std::hash<Brackwell::Dockmere::Gameplay::World::WorldObjectId> {
    std::size_t operator()(const Brackwell::Dockmere::Gameplay::World::WorldObjectId& id) const noexcept {
        return id.GetHashCode();
    }
};

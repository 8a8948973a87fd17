// Names the level-object id of a station, area or other level object: the id
// that keys its config entry and its saved components.
// Content: "Id" ({"id": ...} of a LevelObjectPersistenceId, required).
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"

namespace Brackwell::Dockmere::Level {

class LevelObjectPersistenceIdProvider : public Platform::ComponentBase<LevelObjectPersistenceIdProvider> {
public:
    LevelObjectPersistenceIdProvider() = default;
    explicit LevelObjectPersistenceIdProvider(std::shared_ptr<const LevelObjectPersistenceId> id) : _id(std::move(id)) {}

    const std::shared_ptr<const LevelObjectPersistenceId>& Id() const { return _id; }
    void SetId(std::shared_ptr<const LevelObjectPersistenceId> id) { _id = std::move(id); }

    template <class V>
    void Fields(V& v);

private:
    std::shared_ptr<const LevelObjectPersistenceId> _id;
};

} // namespace Brackwell::Dockmere::Level

// What the level service drives: every level object and every unlocker is
// initialised once with the balance data and then run once.
#pragma once

#include <memory>

namespace Brackwell::Dockmere::Configs {
class ConfigsData;
}

namespace Brackwell::Dockmere::Level {

class LevelObjectPersistenceId;

class ILevelObjectBehaviour {
public:
    virtual ~ILevelObjectBehaviour() = default;

    virtual void Init(const std::shared_ptr<const Configs::ConfigsData>& configsData) = 0;
    virtual void Run() = 0;

    // The id that keys the object's config and saved components, for lookups
    // by id; null for an object that has none.
    virtual std::shared_ptr<const LevelObjectPersistenceId> GetLevelObjectId() const { return nullptr; }
};

} // namespace Brackwell::Dockmere::Level

/*
 * Reads and raises a departure area's saved upgrade levels and derives the plane's skin and stars
 * from the area level. The levels live in the persistent component; the two reactive properties
 * here hold only the derived values, set by the constructor and again by Upgrade. Area level
 * raises therefore have to go through Upgrade for the skin and stars to follow. GetLevelProp and
 * Upgrade hand out the saved level, while the config lookups first bring it within their table.
 */
#include "level/departures/DepartureAreaUpgrades.hpp"

#include <algorithm>
#include <string>

#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "shell/settings/NumberUpgradeTable.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using Configs::DepartureAreaUpgradeKind;

DepartureAreaUpgrades::DepartureAreaUpgrades(
    std::shared_ptr<Persistence::DepartureAreaUpgradePersistentComponent> persistentComponent,
    std::shared_ptr<const Configs::IDepartureAreaConfig> config, int levelsPerAircraftSkin)
    : _persistentComponent(std::move(persistentComponent)), _config(std::move(config)), _levelsPerAircraftSkin(levelsPerAircraftSkin) {
    if (!_persistentComponent) throw Platform::ArgumentNull("persistentComponent");
    if (!_config) throw Platform::ArgumentNull("config");
    // The value is a divisor in both Calc methods, so zero has to be refused before they are first
    // called below.
    if (_levelsPerAircraftSkin < 1) {
        throw Platform::ArgumentOutOfRange("levelsPerAircraftSkin", std::to_string(_levelsPerAircraftSkin), "At least 1");
    }
    const int level = ClampedAreaLevel();
    _aircraftSkinIndexProp.SetValue(CalcAircraftSkinIndex(level));
    _aircraftStarCountProp.SetValue(CalcAircraftStarCount(level));
}

std::shared_ptr<DepartureAreaUpgrades> DepartureAreaUpgrades::Create(
    Utils::Persistence::IPersistenceService& persistence, const std::shared_ptr<const Utils::Persistence::PersistenceId>& areaId,
    std::shared_ptr<const Configs::IDepartureAreaConfig> config) {
    auto component = Utils::Persistence::PersistenceServiceExtension::GetOrAddComponent<
        Persistence::DepartureAreaUpgradePersistentComponent>(persistence, areaId);
    return std::make_shared<DepartureAreaUpgrades>(std::move(component), std::move(config));
}

Platform::ReadOnlyReactiveProperty<int> DepartureAreaUpgrades::GetLevelProp(DepartureAreaUpgradeKind kind) {
    return _persistentComponent->GetLevelProp(kind);
}

int DepartureAreaUpgrades::Upgrade(DepartureAreaUpgradeKind kind) {
    const int level = _persistentComponent->IncrementLevel(kind);
    if (kind == DepartureAreaUpgradeKind::AreaLevel) {
        const int clamped = ClampToLevelConfigs(level);
        // With the stars set first, a subscriber to the skin already finds the new level's star
        // count. From level 2 to 3 the stars go from 3 to 1, then the skin from 0 to 1.
        _aircraftStarCountProp.SetValue(CalcAircraftStarCount(clamped));
        _aircraftSkinIndexProp.SetValue(CalcAircraftSkinIndex(clamped));
    }
    return level;
}

int DepartureAreaUpgrades::ClampToLevelConfigs(int level) const {
    const int count = static_cast<int>(_config->GetLevelConfigs().size());
    // With 5 level configs a saved level of 7 becomes 4. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp does not allow; an empty list thus gives 0.
    return std::clamp(level, 0, std::max(0, count - 1));
}

int DepartureAreaUpgrades::ClampedAreaLevel() const {
    return ClampToLevelConfigs(_persistentComponent->GetLevel(DepartureAreaUpgradeKind::AreaLevel));
}

const Configs::DepartureAreaLevelConfig& DepartureAreaUpgrades::GetCurrentLevelConfig() const {
    const auto& levels = _config->GetLevelConfigs();
    // The clamped level is 0 for an empty list as well, so it can't serve as an index without this
    // check.
    if (levels.empty()) throw Platform::InvalidOperation("The departure area's config lists no level");
    return levels[static_cast<std::size_t>(ClampedAreaLevel())];
}

const Configs::NumberUpgradeConfig& DepartureAreaUpgrades::GetCurrentNumberUpgradeConfig(DepartureAreaUpgradeKind kind) const {
    // Passes the saved level as it is and leaves keeping it inside the table to EntryAt.
    return Configs::NumberUpgradeTable::EntryAt(_config->GetNumberUpgradeConfigs(kind), _persistentComponent->GetLevel(kind));
}

bool DepartureAreaUpgrades::HasNextAreaLevel() const {
    // Compares the saved level without clamping: with 5 configs level 3 has a next one, while 4
    // and anything above it have none.
    return _persistentComponent->GetLevel(DepartureAreaUpgradeKind::AreaLevel) + 1 <
           static_cast<int>(_config->GetLevelConfigs().size());
}

// With 3 levels per skin, levels 0 to 2 give skin 0 and levels 3 to 5 give skin 1. A negative
// level counts as 0.
int DepartureAreaUpgrades::CalcAircraftSkinIndex(int areaLevel) const { return std::max(0, areaLevel) / _levelsPerAircraftSkin; }

// The stars start again at 1 with each skin: with 3 levels per skin, level 4 gives 4 % 3 + 1 = 2.
int DepartureAreaUpgrades::CalcAircraftStarCount(int areaLevel) const {
    return std::max(0, areaLevel) % _levelsPerAircraftSkin + 1;
}

} // namespace Brackwell::Dockmere::Level::Departures

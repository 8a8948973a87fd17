// A departure area's saved upgrade levels (its area level and its four
// assistant upgrades) with the plane rule: every 3 area levels the parked
// plane changes skin, and within a skin the level shows 1, 2 or 3 stars.
//
// Readings of the balance tables are clamped to them: an area level saved
// above the last level config (a shortened table in a later balance version)
// reads the last one, and so does every upgrade kind with its own table, so
// nothing indexes outside a list. The skin and stars follow the clamped level.
#pragma once

#include <memory>

#include "foundation/persistence/IPersistenceService.hpp"
#include "foundation/persistence/PersistenceId.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "shell/persistence/DepartureAreaUpgradePersistentComponent.hpp"
#include "shell/settings/DepartureAreaLevelConfig.hpp"
#include "shell/settings/DepartureAreaUpgradeKind.hpp"
#include "shell/settings/IDepartureAreaConfig.hpp"
#include "shell/settings/NumberUpgradeConfig.hpp"
#include "shell/upgrades/IUpgradesLevelStorage.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaUpgrades : public Upgrades::IUpgradesLevelStorage<Configs::DepartureAreaUpgradeKind> {
public:
    static constexpr int DefaultLevelsPerAircraftSkin = 3;

    // levelsPerAircraftSkin >= 1 (ArgumentOutOfRange otherwise).
    DepartureAreaUpgrades(std::shared_ptr<Persistence::DepartureAreaUpgradePersistentComponent> persistentComponent,
                          std::shared_ptr<const Configs::IDepartureAreaConfig> config,
                          int levelsPerAircraftSkin = DefaultLevelsPerAircraftSkin);
    // The component got or added on the area's saved object.
    static std::shared_ptr<DepartureAreaUpgrades> Create(Utils::Persistence::IPersistenceService& persistence,
                                                         const std::shared_ptr<const Utils::Persistence::PersistenceId>& areaId,
                                                         std::shared_ptr<const Configs::IDepartureAreaConfig> config);

    // The saved level of the kind, as saved (not clamped).
    Platform::ReadOnlyReactiveProperty<int> GetLevelProp(Configs::DepartureAreaUpgradeKind kind) override;
    // Raises the kind by one and returns the new saved level; for the area
    // level the star count is set first, then the skin index.
    int Upgrade(Configs::DepartureAreaUpgradeKind kind) override;

    // The area level within the level configs: [0, count - 1].
    int ClampedAreaLevel() const;
    const Configs::DepartureAreaLevelConfig& GetCurrentLevelConfig() const;
    // The table entry of the kind at its clamped level. The config's errors
    // for a kind without a table or an empty table pass through.
    const Configs::NumberUpgradeConfig& GetCurrentNumberUpgradeConfig(Configs::DepartureAreaUpgradeKind kind) const;
    // True while a further area level exists in the level configs.
    bool HasNextAreaLevel() const;

    int CalcAircraftSkinIndex(int areaLevel) const;
    int CalcAircraftStarCount(int areaLevel) const;
    Platform::ReadOnlyReactiveProperty<int> GetAircraftSkinIndexProp() const { return _aircraftSkinIndexProp.AsReadOnly(); }
    Platform::ReadOnlyReactiveProperty<int> GetAircraftStarCountProp() const { return _aircraftStarCountProp.AsReadOnly(); }

    const Configs::IDepartureAreaConfig& Config() const { return *_config; }

private:
    int ClampToLevelConfigs(int level) const;

    std::shared_ptr<Persistence::DepartureAreaUpgradePersistentComponent> _persistentComponent;
    std::shared_ptr<const Configs::IDepartureAreaConfig> _config;
    int _levelsPerAircraftSkin;
    Platform::ReactiveProperty<int> _aircraftSkinIndexProp;
    Platform::ReactiveProperty<int> _aircraftStarCountProp;
};

} // namespace Brackwell::Dockmere::Level::Departures

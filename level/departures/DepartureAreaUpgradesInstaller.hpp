// Binds a departure area's upgrade parts in the area's sub-container: its
// upgrade levels (DepartureAreaUpgrades, also as the area's
// IUpgradesLevelStorage) kept in the upgrades component of the area's saved
// object, the upgrade analytics, the level sign's presenter and, when the
// area has a level zone, the level screen's loop and the level-up cut-scene,
// and the list of the area's upgrade-screen zones the departure cycle hides
// while a plane waits to launch or flies.
// Content: "PersistenceIdProvider" ({"ref": ...}; the provider on its own
// object when unset), "LevelView" (a DepartureAreaLevelView),
// "AreaLevelUpgradeScreenTriggerView" and "SecondaryUpgradesScreenTriggerView"
// (DepartureAreaUpgradeScreenTriggerViews), "LevelScreenTemplate"
// ({"template": ...}) and "UpgradeProductId" ({"id": ...}, the currency
// that pays), both required with the level zone, "UpgradableAircraftSkinsView", "AircraftSkinUpgradeFxSpawner"
// (a OneShotFxSpawner) and "VirtualCameras" (DepartureAreaVirtualCameras).
// The screens' factory comes from the gameplay scene's container. Binding
// fails, naming the field, when the level screen's AircraftSprites, the
// plane's skins or the flight's take-off sounds do not cover every plane skin
// of the area's levels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/departures/AircraftSkinsView.hpp"
#include "level/departures/DepartureAreaLevelView.hpp"
#include "level/departures/DepartureAreaUpgradeScreenTriggerView.hpp"
#include "level/departures/DepartureAreaVirtualCameras.hpp"
#include "level/departures/DepartureFlightTimeline.hpp"
#include "level/level/LevelObjectPersistenceIdProvider.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "shell/effects/OneShotFxSpawner.hpp"
#include "shell/settings/IDepartureAreaConfig.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Level::Departures {

// The area's upgrade-screen zones, the level zone first.
using DepartureAreaUpgradeScreenTriggerViews = std::vector<Platform::Handle<DepartureAreaUpgradeScreenTriggerView>>;

class DepartureAreaUpgradesInstaller : public Platform::ComponentBase<DepartureAreaUpgradesInstaller>,
                                       public Platform::IInstaller {
public:
    static constexpr const char* TrackingEventKey = "DepartureAreaUpgrade";

    void InstallBindings(Platform::Container& container) override;

    // The level screen has a sprite, the parked plane a skin and the flight
    // (when there is one) a take-off sound for every plane skin the area's
    // levels reach; InvalidOperation naming the field otherwise.
    static void CheckSkinsCovered(const std::string& where, const Platform::TemplateRef& screenTemplate,
                                  const Platform::Handle<AircraftSkinsView>& skinsView, const DepartureFlightTimeline* flight,
                                  const Configs::IDepartureAreaConfig& config);

    template <class V>
    void Fields(V& v);

private:
    void InstallLevelScreen(Platform::Container& container);


    Platform::Handle<LevelObjectPersistenceIdProvider> _persistenceIdProvider;
    Platform::TemplateRef _levelScreenTemplate;
    Platform::Handle<DepartureAreaUpgradeScreenTriggerView> _areaLevelUpgradeScreenTriggerView;
    Platform::Handle<DepartureAreaLevelView> _levelView;
    Platform::Handle<DepartureAreaUpgradeScreenTriggerView> _secondaryUpgradesScreenTriggerView;
    std::shared_ptr<const Products::ProductPersistenceId> _upgradeProductId;
    Platform::Handle<AircraftSkinsView> _upgradableAircraftSkinsView;
    Platform::Handle<Brinewisp::Vfx::OneShotFxSpawner> _aircraftSkinUpgradeFxSpawner;
    Platform::Handle<DepartureAreaVirtualCameras> _virtualCameras;
};

} // namespace Brackwell::Dockmere::Level::Departures

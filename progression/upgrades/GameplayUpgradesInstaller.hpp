// Gameplay-scene installer of the player's upgrades: the levels
// (GameplayUpgradesLevelStorage, as itself and as the
// IUpgradesLevelStorage<GameplayUpgradeKind> every reader asks for), the
// tables, the departure areas' upgrade-screen factory over the screens'
// parent, and the upgrade station (its presenter, screen factory, purchase
// tracking under "GameplayUpgrade" and the presentations after a purchase).
// Content: "UpgradesLevelPersistenceId" (a LevelObjectPersistenceId,
// required): the saved object that holds the levels;
// "GameplayUpgradesConfig" ({"data": ...}, required): the tables;
// "UpgradesScreensParent" (ref): where the screens open;
// "GameplayUpgradesTriggerView" (ref): the station in the harbour;
// "ScreenTemplate" ({"template": ...}); "UpgradeProductPersistenceId" (id of
// the currency that pays). The station is bound only when its view is set.
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "progression/upgrades/GameplayUpgradesTriggerView.hpp"
#include "shell/settings/GameplayUpgradesConfig.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Platform {
class FieldReader;
} // namespace Brackwell::Platform

namespace Brackwell::Dockmere::Progression {

class GameplayUpgradesInstaller : public Platform::ComponentBase<GameplayUpgradesInstaller>, public Platform::IInstaller {
public:
    static constexpr const char* TrackingEventKey = "GameplayUpgrade";

    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);
    // A station needs its screen, its screens' parent and the paying currency.
    void CheckFields(Platform::FieldReader& reader) const;

private:
    void InstallStation(Platform::Container& container);

    std::shared_ptr<const Level::LevelObjectPersistenceId> _upgradesLevelPersistenceId;
    std::shared_ptr<const Configs::GameplayUpgradesConfig> _gameplayUpgradesConfig;
    Platform::Handle<Platform::GameObject> _upgradesScreensParent;
    Platform::Handle<GameplayUpgradesTriggerView> _gameplayUpgradesTriggerView;
    Platform::TemplateRef _screenTemplate;
    std::shared_ptr<const Products::ProductPersistenceId> _upgradeProductPersistenceId;
};

} // namespace Brackwell::Dockmere::Progression

// What one world upgrade spot's parts share: its id, its "Configs.json"
// entry (no item when the entry is missing), its saved level and the amount
// paid toward the next level, and the services its parts use.
#pragma once

#include <memory>

#include "foundation/analytics/IAnalyticsService.hpp"
#include "foundation/camera/ICameraTargetingService.hpp"
#include "progression/upgrades/UpgradeConfig.hpp"
#include "progression/upgrades/UpgradeConsumablesPersistentComponent.hpp"
#include "shell/input/IMotionInputBlockService.hpp"
#include "shell/persistence/UpgradePersistentComponent.hpp"
#include "shell/pools/IKeyedObjectPoolsStorage.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/products/ProductTemplatePoolBehaviour.hpp"
#include "shell/ui/ToastsService.hpp"
#include "world/objects/WorldObjectBlackboardBase.hpp"

namespace Brackwell::Brinewisp::Upgrades {

class UpgradeBlackboard : public Dockmere::Gameplay::World::WorldObjectBlackboardBase {
public:
    UpgradeConfig Config;
    std::shared_ptr<Dockmere::Persistence::UpgradePersistentComponent> UpgradeLevelPersistence;
    std::shared_ptr<Dockmere::Persistence::UpgradeConsumablesPersistentComponent> UpgradeConsumablesPersistence;
    Dockmere::Products::ProductPersistenceIdRef RequiredConsumableId;
    std::shared_ptr<Dockmere::Products::ICommonProductStorage> ConsumablesService;
    std::shared_ptr<Dockmere::Ui::ToastsService> ToastService;
    std::shared_ptr<Utils::Pools::IKeyedObjectPoolsStorage<Dockmere::Products::ProductPersistenceIdRef>> ConsumablesPool;
    std::shared_ptr<Cameras::ICameraTargetingService> CameraTargetingService;
    std::shared_ptr<Dockmere::Input::IMotionInputBlockService> PlayerInputService;
    std::shared_ptr<Utils::Analytics::IAnalyticsService> AnalyticsService;

    int Level() const { return UpgradeLevelPersistence ? UpgradeLevelPersistence->Value() : 0; }
    int Paid() const { return UpgradeConsumablesPersistence ? UpgradeConsumablesPersistence->Value() : 0; }
    // The levels of the spot's entry; none without an entry.
    int LevelCount() const { return Config.Upgrade ? static_cast<int>(Config.Upgrade->GetLevels().size()) : 0; }
};

} // namespace Brackwell::Brinewisp::Upgrades

// The world upgrade spots under one root: Init gives each spot's flow its
// blackboard (its "Configs.json" entry, its saved level and paid amount,
// the services) and initialises it; Run runs every spot. A spot whose entry
// is missing is logged as an error and has no levels: its view stays hidden
// and standing in it does nothing. An entry of the wrong shape fails Init
// with FormatError naming the entry.
#pragma once

#include <memory>
#include <string>

#include "foundation/analytics/IAnalyticsService.hpp"
#include "foundation/camera/ICameraTargetingService.hpp"
#include "foundation/configs/RemoteConfigsService.hpp"
#include "foundation/persistence/IPersistenceService.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "progression/upgrades/UpgradeBlackboard.hpp"
#include "progression/upgrades/UpgradeServiceArgs.hpp"
#include "shell/settings/WorldObjectId.hpp"
#include "world/objects/WorldObjectsServiceBase.hpp"

namespace Brackwell::Brinewisp::Upgrades {

class UpgradesService : public Dockmere::Gameplay::World::WorldObjectsServiceBase<Dockmere::Gameplay::World::WorldObjectId,
                                                                                  UpgradeBlackboard>,
                        public Platform::IDisposable {
public:
    using ProductPools = Utils::Pools::IKeyedObjectPoolsStorage<Dockmere::Products::ProductPersistenceIdRef>;

    DOCKMERE_INJECT(UpgradesService, UpgradeServiceArgs, std::shared_ptr<Dockmere::Products::ICommonProductStorage>,
                    std::shared_ptr<Utils::Persistence::IPersistenceService>, std::shared_ptr<Dockmere::Ui::ToastsService>,
                    std::shared_ptr<ProductPools>, std::shared_ptr<Utils::Configs::RemoteConfigsService>,
                    std::shared_ptr<Cameras::ICameraTargetingService>,
                    std::shared_ptr<Dockmere::Input::IMotionInputBlockService>,
                    std::shared_ptr<Utils::Analytics::IAnalyticsService>)
    UpgradesService(UpgradeServiceArgs args, std::shared_ptr<Dockmere::Products::ICommonProductStorage> wallet,
                    std::shared_ptr<Utils::Persistence::IPersistenceService> persistence,
                    std::shared_ptr<Dockmere::Ui::ToastsService> toasts, std::shared_ptr<ProductPools> pools,
                    std::shared_ptr<Utils::Configs::RemoteConfigsService> configs,
                    std::shared_ptr<Cameras::ICameraTargetingService> cameraTargeting,
                    std::shared_ptr<Dockmere::Input::IMotionInputBlockService> motionInputBlock,
                    std::shared_ptr<Utils::Analytics::IAnalyticsService> analytics);

    // Runs every spot, in the order found.
    void Run();
    void Dispose() override { WorldObjectsServiceBase::Dispose(); }

    // The level entry at index level, the last entry when level is past the
    // end, none when there are none (or no item). InvalidCast when the entry
    // is not a T.
    template <class T>
    static std::shared_ptr<const T> GetUpgradeLevelConfig(const IUpgradeItemConfig* config, int level) {
        if (!config || config->GetLevels().empty()) return nullptr;
        const auto& levels = config->GetLevels();
        const std::size_t index = level < 0 ? 0 : std::min(static_cast<std::size_t>(level), levels.size() - 1);
        auto entry = std::dynamic_pointer_cast<const T>(levels[index]);
        if (!entry && levels[index]) throw Platform::InvalidCast("The upgrade level entry is not of the asked kind");
        return entry;
    }
    // Whether a level exists at that index.
    static bool HasUpgrade(const IUpgradeItemConfig* config, int level) {
        return config && level >= 0 && level < static_cast<int>(config->GetLevels().size());
    }
    static bool HasEnoughRating(const IUpgradeItemConfig*) { return true; }

protected:
    std::shared_ptr<UpgradeBlackboard> CreateBlackboard(Flow& flow) override;

private:
    UpgradeServiceArgs _args;
    std::shared_ptr<Dockmere::Products::ICommonProductStorage> _wallet;
    std::shared_ptr<Utils::Persistence::IPersistenceService> _persistence;
    std::shared_ptr<Dockmere::Ui::ToastsService> _toasts;
    std::shared_ptr<ProductPools> _pools;
    std::shared_ptr<Utils::Configs::RemoteConfigsService> _configs;
    std::shared_ptr<Cameras::ICameraTargetingService> _cameraTargeting;
    std::shared_ptr<Dockmere::Input::IMotionInputBlockService> _motionInputBlock;
    std::shared_ptr<Utils::Analytics::IAnalyticsService> _analytics;
};

} // namespace Brackwell::Brinewisp::Upgrades

// The player-upgrade station's whole life: when the player stands still in
// the station's zone a screen opens with one row per upgrade; a purchase
// closes it, plays that upgrade's presentation and opens a fresh screen;
// the close button ends the visit, and the screen opens again only after
// the player has left the zone and stands in it again. The player cannot
// walk while screens or presentations are up.
#pragma once

#include <memory>
#include <optional>

#include "foundation/ads/IRewardedVideoService.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/tasks/Task.hpp"
#include "progression/upgrades/GameplayUpgradeActionsFactory.hpp"
#include "progression/upgrades/GameplayUpgradesScreen.hpp"
#include "progression/upgrades/GameplayUpgradesScreenFactory.hpp"
#include "progression/upgrades/GameplayUpgradesTriggerView.hpp"
#include "shell/input/IMotionInputBlockService.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/products/ProductTemplatePoolBehaviour.hpp"
#include "shell/settings/GameplayUpgradeKind.hpp"
#include "shell/settings/GameplayUpgradesConfig.hpp"
#include "shell/ui/CommonProductCounterPresenterFactory.hpp"
#include "shell/upgrades/IUpgradesLevelStorage.hpp"
#include "shell/upgrades/UpgradesTrackingService.hpp"

namespace Brackwell::Dockmere::Progression {

class GameplayUpgradesPresenter : public Platform::IDisposable {
public:
    static constexpr const char* ScreenShowEvent = "GameplayUpgradesScreenShow";
    static constexpr const char* ScreenHideEvent = "GameplayUpgradesScreenHide";

    using LevelStorage = Upgrades::IUpgradesLevelStorage<Configs::GameplayUpgradeKind>;
    using TrackingService = Upgrades::UpgradesTrackingService<Configs::GameplayUpgradeKind>;

    DOCKMERE_INJECT(GameplayUpgradesPresenter, Platform::Handle<GameplayUpgradesTriggerView>, Platform::TemplateRef,
                    std::shared_ptr<GameplayUpgradesScreenFactory>, std::shared_ptr<LevelStorage>,
                    std::shared_ptr<Configs::GameplayUpgradesConfig>, std::shared_ptr<Products::ICommonProductStorage>,
                    Products::ProductPersistenceIdRef, std::shared_ptr<Utils::Ads::IRewardedVideoService>,
                    std::shared_ptr<TrackingService>, std::shared_ptr<Input::IMotionInputBlockService>,
                    std::shared_ptr<GameplayUpgradeActionsFactory>, std::shared_ptr<Utils::Analytics::IAnalyticsService>,
                    std::shared_ptr<Ui::CommonProductCounterPresenterFactory>)
    GameplayUpgradesPresenter(Platform::Handle<GameplayUpgradesTriggerView> triggerView,
                              Platform::TemplateRef screenTemplate,
                              std::shared_ptr<GameplayUpgradesScreenFactory> screenFactory,
                              std::shared_ptr<LevelStorage> levelStorage,
                              std::shared_ptr<Configs::GameplayUpgradesConfig> config,
                              std::shared_ptr<Products::ICommonProductStorage> wallet,
                              Products::ProductPersistenceIdRef upgradeProductId,
                              std::shared_ptr<Utils::Ads::IRewardedVideoService> rewardedVideoService,
                              std::shared_ptr<TrackingService> trackingService,
                              std::shared_ptr<Input::IMotionInputBlockService> motionInputBlockService,
                              std::shared_ptr<GameplayUpgradeActionsFactory> actionsFactory,
                              std::shared_ptr<Utils::Analytics::IAnalyticsService> analyticsService,
                              std::shared_ptr<Ui::CommonProductCounterPresenterFactory> counterPresenterFactory);
    GameplayUpgradesPresenter(const GameplayUpgradesPresenter&) = delete;
    GameplayUpgradesPresenter& operator=(const GameplayUpgradesPresenter&) = delete;
    ~GameplayUpgradesPresenter() override { Dispose(); }

    // Starts the station's loop without waiting for it. An error ends the
    // loop and is logged; Dispose ends it silently.
    void RunAsync();
    // Shows or hides the station.
    void SetActive(bool isActive, bool animated);
    void Dispose() override;

private:
    Platform::Task<> StationLoopAsync(Platform::CancellationToken ct);
    Platform::Task<> ScreensLoopAsync(Platform::CancellationToken ct);
    // Runs one row per entry; the first purchase writes its kind to bought.
    Platform::Task<> RowsAsync(Platform::Handle<GameplayUpgradesScreen> screen,
                               std::shared_ptr<std::optional<Configs::GameplayUpgradeKind>> bought,
                               Platform::CancellationToken ct);
    GameplayUpgradesTriggerView& RequireTriggerView() const;

    Platform::Handle<GameplayUpgradesTriggerView> _triggerView;
    Platform::TemplateRef _screenTemplate;
    std::shared_ptr<GameplayUpgradesScreenFactory> _screenFactory;
    std::shared_ptr<LevelStorage> _levelStorage;
    std::shared_ptr<Configs::GameplayUpgradesConfig> _config;
    std::shared_ptr<Products::ICommonProductStorage> _wallet;
    Products::ProductPersistenceIdRef _upgradeProductId;
    std::shared_ptr<Utils::Ads::IRewardedVideoService> _rewardedVideoService;
    std::shared_ptr<TrackingService> _trackingService;
    std::shared_ptr<Input::IMotionInputBlockService> _motionInputBlockService;
    std::shared_ptr<GameplayUpgradeActionsFactory> _actionsFactory;
    std::shared_ptr<Utils::Analytics::IAnalyticsService> _analyticsService;
    std::shared_ptr<Ui::CommonProductCounterPresenterFactory> _counterPresenterFactory;
    std::unique_ptr<Platform::CancellationTokenSource> _disposeCts;
};

} // namespace Brackwell::Dockmere::Progression

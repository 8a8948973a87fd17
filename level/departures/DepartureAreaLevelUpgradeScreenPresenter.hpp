// Runs a departure area's level screen: whenever the player stands still in
// the level zone, the screen opens with the current and next plane, reward
// and cargo conditions and the next level's price, and holds the player still
// until it is closed or the level is bought; a purchase plays the level-up
// cut-scene. The next opening waits until the player has left the zone.
//
// A showing sells at most one level: the first click that can pay buys it,
// and every later click of that showing (in the same frame or after the
// level changed elsewhere) is ignored, as is any click at the top level.
// A saved level above the level configs shows as the top level.
#pragma once

#include <memory>

#include "foundation/analytics/IAnalyticsService.hpp"
#include "level/departures/DepartureAreaLevelUpgradeAction.hpp"
#include "level/departures/DepartureAreaLevelUpgradeScreen.hpp"
#include "level/departures/DepartureAreaLevelUpgradeScreenHideReason.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "level/departures/DepartureAreaUpgradesScreenFactory.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/input/IMotionInputBlockService.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/settings/IDepartureAreaConfig.hpp"
#include "shell/ui/CommonProductCounterPresenterFactory.hpp"
#include "shell/upgrades/UpgradesTrackingService.hpp"
#include "world/triggers/PlayerCharacterTrigger.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaLevelUpgradeScreenPresenter : public Platform::IDisposable {
public:
    static constexpr Configs::DepartureAreaUpgradeKind UpgradeKind = Configs::DepartureAreaUpgradeKind::AreaLevel;
    static constexpr const char* ShowEvent = "DepartureAreaUpgradesScreenShow";
    static constexpr const char* HideEvent = "DepartureAreaUpgradesScreenHide";

    struct Parts {
        Platform::Handle<Gameplay::Triggers::PlayerCharacterTrigger> ShowTrigger;
        Platform::TemplateRef ScreenTemplate;
        std::shared_ptr<DepartureAreaUpgradesScreenFactory> Factory;
        std::shared_ptr<DepartureAreaUpgrades> Upgrades;
        std::shared_ptr<const Configs::IDepartureAreaConfig> Config;
        std::shared_ptr<Persistence::ProductPersistentComponent> UpgradeProduct;
        std::shared_ptr<Upgrades::UpgradesTrackingService<Configs::DepartureAreaUpgradeKind>> TrackingService;
        std::shared_ptr<Input::IMotionInputBlockService> MotionInputBlockService;
        std::shared_ptr<Utils::Analytics::IAnalyticsService> AnalyticsService;
        std::shared_ptr<DepartureAreaLevelUpgradeAction> UpgradeAction;
        // Optional: without it the screen's money counter is left alone.
        std::shared_ptr<Ui::CommonProductCounterPresenterFactory> CounterPresenterFactory;
    };

    explicit DepartureAreaLevelUpgradeScreenPresenter(Parts parts);
    ~DepartureAreaLevelUpgradeScreenPresenter() override;

    // Starts the loop without awaiting it; it ends when this is disposed.
    void RunAsync();
    void Dispose() override;

    // The screen open now, null between showings.
    DepartureAreaLevelUpgradeScreen* Screen() const { return _screen.Get(); }

    // Fills the screen for the current level and, below the top level, makes
    // its buy offer; disposing the subscriptions ends the offer.
    void Present(DepartureAreaLevelUpgradeScreen& screen, Platform::CompositeDisposable& subscriptions) const;

private:
    static Platform::Task<> LoopAsync(DepartureAreaLevelUpgradeScreenPresenter* self, Platform::CancellationToken ct);
    static Platform::Task<> ShowScreenAsync(DepartureAreaLevelUpgradeScreenPresenter* self, Platform::CancellationToken ct);
    static Platform::Task<DepartureAreaLevelUpgradeScreenHideReason> WaitForHideReasonAsync(
        DepartureAreaLevelUpgradeScreenPresenter* self, DepartureAreaLevelUpgradeScreen& screen, Platform::CancellationToken ct);
    void Report(const char* event, const DepartureAreaLevelUpgradeScreenHideReason* reason) const;

    Parts _parts;
    std::unique_ptr<Platform::CancellationTokenSource> _disposeCts;
    Platform::Handle<DepartureAreaLevelUpgradeScreen> _screen;
};

} // namespace Brackwell::Dockmere::Level::Departures

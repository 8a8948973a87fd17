// Runs a departure area's assistant-upgrades screen: whenever the player
// stands still in the area's upgrades zone, the screen opens with one row
// per assistant upgrade (each buys level after level, with money or a
// video) and holds the player still until the hide button is pressed or an
// assistant is bought; buying one closes the screen and hires the assistant.
// The next opening waits until the player has left the zone.
#pragma once

#include <memory>

#include "foundation/ads/IRewardedVideoService.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "level/assistants/DepartureAreaSecondaryUpgradesScreen.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "level/departures/DepartureAreaUpgradesScreenFactory.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/input/IMotionInputBlockService.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/settings/IDepartureAreaConfig.hpp"
#include "shell/ui/CommonProductCounterPresenterFactory.hpp"
#include "shell/upgrades/UpgradesTrackingService.hpp"
#include "world/assistants/IAssistantGeneratorService.hpp"
#include "world/triggers/PlayerCharacterTrigger.hpp"

namespace Brackwell::Dockmere::Level {

enum class DepartureAreaSecondaryUpgradesScreenHideReason { CloseButtonClick = 0, AssistantCountIncreased = 1 };

class DepartureAreaSecondaryUpgradesScreenPresenter : public Platform::IDisposable {
public:
    struct Parts {
        Platform::Handle<Gameplay::Triggers::PlayerCharacterTrigger> ShowTrigger;
        Platform::TemplateRef ScreenTemplate;
        Platform::Handle<Platform::GameObject> ScreenParent;
        std::shared_ptr<Departures::DepartureAreaUpgrades> Upgrades;
        std::shared_ptr<const Configs::IDepartureAreaConfig> Config;
        std::shared_ptr<Persistence::ProductPersistentComponent> UpgradeProduct;
        std::shared_ptr<Upgrades::UpgradesTrackingService<Configs::DepartureAreaUpgradeKind>> TrackingService;
        std::shared_ptr<Input::IMotionInputBlockService> MotionInputBlockService;
        std::shared_ptr<Utils::Analytics::IAnalyticsService> AnalyticsService;
        std::shared_ptr<Utils::Ads::IRewardedVideoService> RewardedVideoService;
        std::shared_ptr<Gameplay::Assistants::IAssistantGeneratorService> AssistantGeneratorService;
        std::shared_ptr<Ui::CommonProductCounterPresenterFactory> CounterPresenterFactory;
        // The departure areas' shared screen factory; without it the screen
        // opens under ScreenParent.
        std::shared_ptr<Departures::DepartureAreaUpgradesScreenFactory> Factory;
    };

    static constexpr const char* ShowEvent = "DepartureAreaSecondaryUpgradesScreenShow";
    static constexpr const char* HideEvent = "DepartureAreaSecondaryUpgradesScreenHide";

    explicit DepartureAreaSecondaryUpgradesScreenPresenter(Parts parts);
    ~DepartureAreaSecondaryUpgradesScreenPresenter() override;

    // Starts the loop without awaiting it; it ends when this is disposed.
    void RunAsync();
    void Dispose() override;

    // The screen open now, null between showings.
    DepartureAreaSecondaryUpgradesScreen* Screen() const { return _screen.Get(); }

private:
    static Platform::Task<> LoopAsync(DepartureAreaSecondaryUpgradesScreenPresenter* self, Platform::CancellationToken ct);
    static Platform::Task<> PresentScreenAsync(DepartureAreaSecondaryUpgradesScreenPresenter* self, Platform::CancellationToken ct);
    std::vector<int> Prices(Configs::DepartureAreaUpgradeKind kind) const;
    void ReportHide(DepartureAreaSecondaryUpgradesScreenHideReason reason) const;

    Parts _parts;
    std::unique_ptr<Platform::CancellationTokenSource> _disposeCts;
    Platform::Handle<DepartureAreaSecondaryUpgradesScreen> _screen;
};

} // namespace Brackwell::Dockmere::Level

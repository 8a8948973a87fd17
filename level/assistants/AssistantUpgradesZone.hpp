// The assistant-upgrades spot beside a departure area, as a level object:
// when it runs it starts the area's assistant-upgrades screen loop over its
// zone, the in-world level labels of the upgrades and the area's upgrade
// badge; all end with it. A DepartureAreaUpgradeScreenTriggerView on its
// object is handed to the area's departure cycle, which hides the pad while
// a plane waits to launch or flies.
// Content: "DepartureArea" ({"ref": ...}; set by the scene), "Trigger" (a
// PlayerCharacterTrigger), "ScreenTemplate" ({"template": ...}),
// "ScreenParent" ({"ref": ...}; set by the scene: the screens' canvas, used
// when the scene binds no DepartureAreaUpgradesScreenFactory),
// "Badge" (a DepartureAreaUpgradeNotificationView), "BadgeKinds" (the upgrade
// kinds the badge watches), "UpgradeProductId" ({"id": ...}, the currency),
// "SecondaryViews" (refs to the in-world labels, shown in this order; at
// least one) and
// "LabelFormats" (as the screen's).
#pragma once

#include <memory>
#include <vector>

#include "level/assistants/DepartureAreaSecondaryUpgradeView.hpp"
#include "level/assistants/DepartureAreaSecondaryUpgradesPresenter.hpp"
#include "level/assistants/DepartureAreaSecondaryUpgradesScreenPresenter.hpp"
#include "level/assistants/DepartureAreaUpgradeNotificationPresenter.hpp"
#include "level/assistants/DepartureAreaUpgradeNotificationView.hpp"
#include "level/departures/DepartureArea.hpp"
#include "level/level/LevelObjectBehaviourBase.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Platform {
class FieldReader;
}

namespace Brackwell::Dockmere::Level {

class AssistantUpgradesZone : public Platform::ComponentBase<AssistantUpgradesZone, LevelObjectBehaviourBase>,
                              public Platform::IInjectable {
public:
    AssistantUpgradesZone() = default;
    AssistantUpgradesZone(const AssistantUpgradesZone& other)
        : ComponentBase(other), _departureArea(other._departureArea), _trigger(other._trigger),
          _screenTemplate(other._screenTemplate), _screenParent(other._screenParent), _badge(other._badge),
          _badgeKinds(other._badgeKinds), _upgradeProductId(other._upgradeProductId),
          _secondaryViews(other._secondaryViews), _labelFormats(other._labelFormats) {}

    void Construct(Platform::Resolver& resolver) override;

    DepartureAreaSecondaryUpgradesScreenPresenter* ScreenPresenter() const { return _screenPresenter.get(); }
    DepartureAreaUpgradeNotificationView* Badge() const { return _badge.Get(); }

    void OnDestroy() override;

    template <class V>
    void Fields(V& v);
    // At least one in-world label: the labels take turns over the pad.
    void CheckFields(Platform::FieldReader& reader) const;

protected:
    void OnRun() override;

private:
    Platform::Handle<Departures::DepartureArea> _departureArea;
    Platform::Handle<Gameplay::Triggers::PlayerCharacterTrigger> _trigger;
    Platform::TemplateRef _screenTemplate;
    Platform::Handle<Platform::GameObject> _screenParent;
    Platform::Handle<DepartureAreaUpgradeNotificationView> _badge;
    std::vector<Configs::DepartureAreaUpgradeKind> _badgeKinds;
    std::shared_ptr<const Products::ProductPersistenceId> _upgradeProductId;
    std::vector<Platform::Handle<DepartureAreaSecondaryUpgradeView>> _secondaryViews;
    DepartureAreaSecondaryUpgradeLabelFormats _labelFormats;

    std::shared_ptr<Utils::Analytics::IAnalyticsService> _analyticsService;
    std::shared_ptr<Utils::Ads::IRewardedVideoService> _rewardedVideoService;
    std::shared_ptr<Input::IMotionInputBlockService> _motionInputBlockService;
    std::shared_ptr<Products::ICommonProductStorage> _wallet;
    std::shared_ptr<Gameplay::Assistants::IAssistantGeneratorService> _assistantGeneratorService;
    std::shared_ptr<Ui::CommonProductCounterPresenterFactory> _counterPresenterFactory;
    std::shared_ptr<Departures::DepartureAreaUpgradesScreenFactory> _screenFactory;

    std::unique_ptr<DepartureAreaSecondaryUpgradesScreenPresenter> _screenPresenter;
    std::unique_ptr<DepartureAreaUpgradeNotificationPresenter> _badgePresenter;
    std::unique_ptr<DepartureAreaSecondaryUpgradesPresenter> _labelsPresenter;
};

} // namespace Brackwell::Dockmere::Level

/*
 * Wires a departure area's assistant upgrades to their displays in the scene. Construct stores the
 * services first, then OnRun takes the upgrades and config from the area and the currency from the
 * wallet, and builds up to three presenters that share them: the screen, the in-world labels and
 * the badge. The zone owns these presenters and ends them in OnDestroy.
 */
#include "level/assistants/AssistantUpgradesZone.hpp"

#include "level/departures/DepartureAreaUpgradeScreenTriggerView.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/products/CommonProductStorageExtension.hpp"
#include "shell/settings/DepartureAreaConfig.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, AssistantUpgradesZone, "AssistantUpgradesZone");

template <class V>
void AssistantUpgradesZone::Fields(V& v) {
    LevelObjectBehaviourBase::Fields(v);
    v.Field("DepartureArea", _departureArea)
        .Field("Trigger", _trigger)
        .Field("ScreenTemplate", _screenTemplate)
        .Field("ScreenParent", _screenParent)
        .Field("Badge", _badge)
        .Field("BadgeKinds", _badgeKinds)
        .Field("UpgradeProductId", _upgradeProductId)
        .Field("SecondaryViews", _secondaryViews)
        .Field("LabelFormats", _labelFormats);
}

void AssistantUpgradesZone::CheckFields(Platform::FieldReader& reader) const {
    // The read fails here, naming the field, instead of leaving the pad silently without labels at
    // run time.
    if (_secondaryViews.empty()) reader.Fail(reader.FieldPath("SecondaryViews"), "needs at least one in-world label");
}

DOCKMERE_FIELDS(AssistantUpgradesZone);

// Must run before OnRun, which dereferences the wallet and hands the other services on. The last
// two lookups are optional and may leave null pointers, which are passed to the screen presenter
// as they are.
void AssistantUpgradesZone::Construct(Platform::Resolver& resolver) {
    _analyticsService = resolver.Resolve<Utils::Analytics::IAnalyticsService>();
    _rewardedVideoService = resolver.Resolve<Utils::Ads::IRewardedVideoService>();
    _motionInputBlockService = resolver.Resolve<Input::IMotionInputBlockService>();
    _wallet = resolver.Resolve<Products::ICommonProductStorage>();
    _assistantGeneratorService = resolver.Resolve<Gameplay::Assistants::IAssistantGeneratorService>();
    _counterPresenterFactory = resolver.TryResolve<Ui::CommonProductCounterPresenterFactory>();
    _screenFactory = resolver.TryResolve<Departures::DepartureAreaUpgradesScreenFactory>();
}

void AssistantUpgradesZone::OnRun() {
    Departures::DepartureArea* area = _departureArea.Get();
    // The area and the currency have no fallback, so a missing one stops the run before any
    // presenter exists; the object's name in the message tells which zone to mend.
    if (!area) throw Platform::InvalidOperation("The assistant-upgrades zone " + GetGameObject().Name() + " has no area");
    if (!_upgradeProductId) throw Platform::InvalidOperation("The assistant-upgrades zone " + GetGameObject().Name() + " has no currency");
    std::shared_ptr<const Configs::IDepartureAreaConfig> config = area->GetConfig<Configs::DepartureAreaConfig>();
    auto currency = Products::CommonProductStorageExtension::Get(*_wallet, *_upgradeProductId);
    // The area's departure cycle hides this pad while a plane waits or flies.
    if (auto* view = GetGameObject().GetComponent<Departures::DepartureAreaUpgradeScreenTriggerView>(); view && area->Flow()) {
        // The view is optional, and so is the flow: without either, the pad is not handed over and
        // the rest of the zone still starts.
        area->Flow()->AddUpgradeScreenTriggerView(Platform::Handle<Departures::DepartureAreaUpgradeScreenTriggerView>(*view));
    }
    // Tagged with the area's config, so upgrade events can be told apart by area.
    auto tracking = std::make_shared<Upgrades::UpgradesTrackingService<Configs::DepartureAreaUpgradeKind>>(
        _analyticsService, "DepartureAreaUpgrade", config->Tag());
    // The screen needs both its template and the trigger that opens it; with one missing, the
    // labels and badge still run.
    if (_screenTemplate && _trigger) {
        _screenPresenter = std::make_unique<DepartureAreaSecondaryUpgradesScreenPresenter>(DepartureAreaSecondaryUpgradesScreenPresenter::Parts{
            _trigger, _screenTemplate, _screenParent, area->Upgrades(), config, currency, tracking, _motionInputBlockService,
            _analyticsService, _rewardedVideoService, _assistantGeneratorService, _counterPresenterFactory, _screenFactory});
        _screenPresenter->RunAsync();
    }
    if (!_secondaryViews.empty()) {
        _labelsPresenter = std::make_unique<DepartureAreaSecondaryUpgradesPresenter>(_secondaryViews, _labelFormats, area->Upgrades(), config);
        _labelsPresenter->RunAsync();
    }
    if (_badge) {
        // Given the currency's value property as well as the upgrades, since what the badge can
        // point to depends on the balance too.
        _badgePresenter = std::make_unique<DepartureAreaUpgradeNotificationPresenter>(_badge, _badgeKinds, config,
                                                                                     currency->ValueProperty(), area->Upgrades());
        _badgePresenter->Run();
    }
}

// Any of the three may be null, as OnRun builds them conditionally. Each is disposed before any is
// freed, which matters for the labels: their running cycle holds a plain pointer to its presenter.
void AssistantUpgradesZone::OnDestroy() {
    if (_screenPresenter) _screenPresenter->Dispose();
    if (_badgePresenter) _badgePresenter->Dispose();
    if (_labelsPresenter) _labelsPresenter->Dispose();
    _labelsPresenter.reset();
    _screenPresenter.reset();
    _badgePresenter.reset();
}

} // namespace Brackwell::Dockmere::Level

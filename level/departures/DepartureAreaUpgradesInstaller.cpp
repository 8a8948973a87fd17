/*
 * Binds the upgrade side of a departure area: its saved levels, their tracking, the list of
 * upgrade zones, the level presenter and, if the area has a level zone, the level upgrade screen.
 * InstallBindings checks the area id and makes the bindings each area gets, then calls
 * InstallLevelScreen for the rest. The factories capture ids, handles and templates by value and
 * resolve their services when they run. Before the screen presenter is built, CheckSkinsCovered
 * compares the area's level count with the sprites, skins and sounds made for its planes, so a
 * shortage is reported by object and field name.
 */
#include "level/departures/DepartureAreaUpgradesInstaller.hpp"

#include <string>

#include "foundation/analytics/IAnalyticsService.hpp"
#include "level/departures/DepartureAreaBoardingPresenter.hpp"
#include "level/departures/DepartureAreaLevelPresenter.hpp"
#include "level/departures/DepartureAreaLevelUpgradeAction.hpp"
#include "level/departures/DepartureAreaLevelUpgradeScreen.hpp"
#include "level/departures/DepartureAreaLevelUpgradeScreenPresenter.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "level/departures/DepartureAreaUpgradesScreenFactory.hpp"
#include "level/level/ILevelService.hpp"
#include "level/unlockers/SceneCameraBrain.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/input/IMotionInputBlockService.hpp"
#include "shell/products/CommonProductStorageExtension.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/ui/CommonProductCounterPresenterFactory.hpp"
#include "shell/upgrades/UpgradesTrackingService.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;
using Tracking = Upgrades::UpgradesTrackingService<Configs::DepartureAreaUpgradeKind>;

DOCKMERE_REGISTER(Component, DepartureAreaUpgradesInstaller, "DepartureAreaUpgradesInstaller");

// The area id is settled before anything is bound, since the saved levels are stored under it. The
// search on the own object runs only when the field gives no provider; a given provider without an
// id throws.
void DepartureAreaUpgradesInstaller::InstallBindings(Container& container) {
    const LevelObjectPersistenceIdProvider* provider = _persistenceIdProvider.Get();
    if (!provider) provider = GetGameObject().GetComponent<LevelObjectPersistenceIdProvider>();
    if (!provider || !provider->Id()) throw ArgumentNull("PersistenceIdProvider: the departure area has no id");
    std::shared_ptr<const Utils::Persistence::PersistenceId> areaId = provider->Id();
    container.Bind<DepartureAreaUpgrades>()
        .ToSelfAnd<Upgrades::IUpgradesLevelStorage<Configs::DepartureAreaUpgradeKind>>()
        .FromFactory([areaId](Resolver& resolver) {
            auto persistence = resolver.Resolve<Utils::Persistence::IPersistenceService>();
            // Create leaves the levels per skin at DefaultLevelsPerAircraftSkin, the constant
            // CheckSkinsCovered divides by. If one of them changes, the other has to follow, or
            // the check will count the wrong number of skins.
            return DepartureAreaUpgrades::Create(*persistence, areaId, resolver.Resolve<Configs::IDepartureAreaConfig>());
        })
        .AsSingle();
    container.Bind<Tracking>()
        .ToSelf()
        .FromFactory([](Resolver& resolver) {
            return std::make_shared<Tracking>(resolver.Resolve<Utils::Analytics::IAnalyticsService>(), TrackingEventKey,
                                              resolver.Resolve<Configs::IDepartureAreaConfig>()->Tag());
        })
        .AsSingle();
    // The list holds only the zones that are set, so its users get no empty entries from here. It
    // is bound even with no zones, so resolving it still works and gives an empty list.
    auto views = std::make_shared<DepartureAreaUpgradeScreenTriggerViews>();
    if (_areaLevelUpgradeScreenTriggerView) views->push_back(_areaLevelUpgradeScreenTriggerView);
    if (_secondaryUpgradesScreenTriggerView) views->push_back(_secondaryUpgradesScreenTriggerView);
    container.Bind<DepartureAreaUpgradeScreenTriggerViews>().ToSelf().FromInstance(views).AsSingle();
    auto levelView = _levelView;
    container.Bind<DepartureAreaLevelPresenter>()
        .ToSelf()
        .FromFactory([levelView](Resolver& resolver) {
            return std::make_shared<DepartureAreaLevelPresenter>(levelView, resolver.Resolve<DepartureAreaUpgrades>());
        })
        .AsSingle();
    // An area without a level zone skips the level screen, and with it the need for a screen
    // template and an upgrade product. The secondary zone only goes into the list above; no screen
    // is bound for it here.
    if (_areaLevelUpgradeScreenTriggerView) InstallLevelScreen(container);
}

// Needs the level zone to be set: the zone's handle is dereferenced below without a test, and the
// caller's condition is what guards it.
void DepartureAreaUpgradesInstaller::InstallLevelScreen(Container& container) {
    // The members are copied to locals so the factories can capture them without holding the
    // installer itself.
    auto skins = _upgradableAircraftSkinsView;
    auto fx = _aircraftSkinUpgradeFxSpawner;
    auto cameras = _virtualCameras;
    Handle<CameraBrain> brain;
    // The camera brain is searched for once, while installing. If none is found, the action gets
    // an empty handle.
    if (CameraBrain* found = FindSceneCameraBrain(*this)) brain = Handle<CameraBrain>(*found);
    // The action also needs the boarding presenter, the level service and the input block service,
    // which this installer does not bind. They must be resolvable by the time the action is first
    // asked for.
    container.Bind<DepartureAreaLevelUpgradeAction>()
        .ToSelf()
        .FromFactory([skins, fx, cameras, brain](Resolver& resolver) {
            return std::make_shared<DepartureAreaLevelUpgradeAction>(DepartureAreaLevelUpgradeAction::Parts{
                skins, fx, brain, resolver.Resolve<DepartureAreaBoardingPresenter>(), resolver.Resolve<ILevelService>(),
                resolver.Resolve<DepartureAreaLevelPresenter>(), resolver.Resolve<Input::IMotionInputBlockService>(), cameras,
                resolver.Resolve<DepartureAreaUpgrades>()});
        })
        .AsSingle();
    // The prefix is put together now and captured, so an error thrown later from the factory still
    // names the object that holds the faulty content.
    const std::string where = "DepartureAreaUpgradesInstaller on '" + GetGameObject().Name() + "': ";
    // These two fields are optional in Fields because only the level zone makes them necessary, so
    // they are checked here rather than when the content is read.
    if (!_levelScreenTemplate) throw InvalidOperation(where + "LevelScreenTemplate is needed with the level zone");
    if (!_upgradeProductId) throw InvalidOperation(where + "UpgradeProductId is needed with the level zone");
    Handle<Gameplay::Triggers::PlayerCharacterTrigger> zone = _areaLevelUpgradeScreenTriggerView.Get()->Trigger();
    auto screenTemplate = _levelScreenTemplate;
    auto currencyId = _upgradeProductId;
    container.Bind<DepartureAreaLevelUpgradeScreenPresenter>()
        .ToSelfAnd<IDisposable>()
        .FromFactory([zone, screenTemplate, currencyId, skins, where](Resolver& resolver) {
            // The flight timeline is optional. Without one a null goes into the check, which then
            // leaves out the sounds.
            const auto flight = resolver.TryResolve<Handle<DepartureFlightTimeline>>();
            // Runs here and not at install time because the config and the timeline come from the
            // resolver. It comes before the presenter is made, so content that is too short stops
            // the screen from being built.
            CheckSkinsCovered(where, screenTemplate, skins, flight ? flight->Get() : nullptr,
                              *resolver.Resolve<Configs::IDepartureAreaConfig>());
            auto wallet = resolver.Resolve<Products::ICommonProductStorage>();
            // The presenter gets the one product the upgrade is paid with, looked up in the common
            // storage by its id, rather than the whole storage. The counter presenter factory is
            // asked for with TryResolve, so it may be absent.
            return std::make_shared<DepartureAreaLevelUpgradeScreenPresenter>(DepartureAreaLevelUpgradeScreenPresenter::Parts{
                zone, screenTemplate, resolver.Resolve<DepartureAreaUpgradesScreenFactory>(), resolver.Resolve<DepartureAreaUpgrades>(),
                resolver.Resolve<Configs::IDepartureAreaConfig>(), Products::CommonProductStorageExtension::Get(*wallet, *currencyId),
                resolver.Resolve<Tracking>(), resolver.Resolve<Input::IMotionInputBlockService>(),
                resolver.Resolve<Utils::Analytics::IAnalyticsService>(), resolver.Resolve<DepartureAreaLevelUpgradeAction>(),
                resolver.TryResolve<Ui::CommonProductCounterPresenterFactory>()});
        })
        .AsSingle();
}

// Works out the highest skin the area's levels can reach and throws if the sprites, skins or
// sounds have no entry for it. The screen component on the template is required, while a missing
// skins view or timeline only drops its own comparison.
void DepartureAreaUpgradesInstaller::CheckSkinsCovered(const std::string& where, const TemplateRef& screenTemplate,
                                                       const Handle<AircraftSkinsView>& skinsView,
                                                       const DepartureFlightTimeline* flight,
                                                       const Configs::IDepartureAreaConfig& config) {
    const GameObject* root = screenTemplate.Get();
    const auto* screen = root ? root->GetComponent<DepartureAreaLevelUpgradeScreen>() : nullptr;
    if (!screen) throw InvalidOperation(where + "LevelScreenTemplate '" + screenTemplate.Name() + "' has no DepartureAreaLevelUpgradeScreen");
    const auto& levels = config.GetLevelConfigs();
    // With no levels there is no skin to cover. Going on would still ask for one, since (0 - 1) /
    // 3 rounds to 0.
    if (levels.empty()) return;
    // This is the skin index of the last level, by the same division as CalcAircraftSkinIndex.
    // With 7 levels the last one is 6, and 6 / 3 = 2, so skins 0 to 2 are needed; with 6 levels 5
    // / 3 = 1, so two are enough.
    const int topSkin = (static_cast<int>(levels.size()) - 1) / DepartureAreaUpgrades::DefaultLevelsPerAircraftSkin;
    const int sprites = static_cast<int>(screen->AircraftSprites().size());
    // A count is compared with an index here: 2 sprites reach index 1, so a top skin of 2 fails
    // and the message asks for 3. The two checks below follow the same rule.
    if (sprites <= topSkin) {
        throw InvalidOperation(where + "template '" + screenTemplate.Name() + "', field AircraftSprites: " + std::to_string(sprites) +
                               " sprites for the " + std::to_string(topSkin + 1) + " plane skins of the area's levels");
    }
    if (const auto* skins = skinsView.Get(); skins && skins->SkinCount() <= topSkin) {
        throw InvalidOperation(where + "UpgradableAircraftSkinsView '" + skins->GetGameObject().Name() + "', field Skins: " +
                               std::to_string(skins->SkinCount()) + " skins for the " + std::to_string(topSkin + 1) +
                               " plane skins of the area's levels");
    }
    if (flight && flight->DepartureSoundCount() <= topSkin) {
        throw InvalidOperation(where + "DepartureFlightTimeline '" + flight->GetGameObject().Name() + "', field PlaneSkinToDepartureSound: " +
                               std::to_string(flight->DepartureSoundCount()) + " sounds for the " + std::to_string(topSkin + 1) +
                               " plane skins of the area's levels");
    }
}

// All of the fields are optional to the reader. What an area really needs depends on whether it
// has a level zone, and the install methods check that.
template <class V>
void DepartureAreaUpgradesInstaller::Fields(V& v) {
    v.Field("PersistenceIdProvider", _persistenceIdProvider)
        .Field("LevelScreenTemplate", _levelScreenTemplate)
        .Field("AreaLevelUpgradeScreenTriggerView", _areaLevelUpgradeScreenTriggerView)
        .Field("LevelView", _levelView)
        .Field("SecondaryUpgradesScreenTriggerView", _secondaryUpgradesScreenTriggerView)
        .Field("UpgradeProductId", _upgradeProductId)
        .Field("UpgradableAircraftSkinsView", _upgradableAircraftSkinsView)
        .Field("AircraftSkinUpgradeFxSpawner", _aircraftSkinUpgradeFxSpawner)
        .Field("VirtualCameras", _virtualCameras);
}

DOCKMERE_FIELDS(DepartureAreaUpgradesInstaller);

} // namespace Brackwell::Dockmere::Level::Departures

/*
 * Binds the upgrade tables, the level storage and, when a station view is set, what the station
 * needs. Fields names the content keys, CheckFields reports an incomplete station as field
 * failures, and the install methods make the same demands again as exceptions. The trigger view
 * decides over two groups of bindings, those in InstallStation and the action bindings at the end
 * of InstallBindings, so both tests must stay in step.
 */
#include "progression/upgrades/GameplayUpgradesInstaller.hpp"

#include "foundation/analytics/IAnalyticsService.hpp"
#include "level/departures/DepartureAreaUpgradesScreenFactory.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "progression/upgrades/GameplayUpgradeActionsFactory.hpp"
#include "progression/upgrades/GameplayUpgradesLevelStorage.hpp"
#include "progression/upgrades/GameplayUpgradesPresenter.hpp"
#include "progression/upgrades/GameplayUpgradesScreenFactory.hpp"
#include "progression/upgrades/LevelServiceCountersLevelUpSource.hpp"
#include "shell/upgrades/UpgradesTrackingService.hpp"

namespace Brackwell::Dockmere::Progression {

DOCKMERE_REGISTER(Component, GameplayUpgradesInstaller, "GameplayUpgradesInstaller");

template <class V>
void GameplayUpgradesInstaller::Fields(V& v) {
    // Only the first two are required outright. Whether the template, the parent and the currency
    // are needed depends on another field, the trigger view, so CheckFields decides that.
    v.Required("UpgradesLevelPersistenceId", _upgradesLevelPersistenceId)
        .Required("GameplayUpgradesConfig", _gameplayUpgradesConfig)
        .Field("UpgradesScreensParent", _upgradesScreensParent)
        .Field("GameplayUpgradesTriggerView", _gameplayUpgradesTriggerView)
        .Field("ScreenTemplate", _screenTemplate)
        .Field("UpgradeProductPersistenceId", _upgradeProductPersistenceId);
}

DOCKMERE_FIELDS(GameplayUpgradesInstaller);

void GameplayUpgradesInstaller::CheckFields(Platform::FieldReader& reader) const {
    // Without a station the remaining fields may stay unset.
    if (!_gameplayUpgradesTriggerView) return;
    if (!_screenTemplate.Get()) reader.Fail(reader.FieldPath("ScreenTemplate"), "is required with a station");
    if (!_upgradesScreensParent) reader.Fail(reader.FieldPath("UpgradesScreensParent"), "is required with a station");
    if (!_upgradeProductPersistenceId) {
        reader.Fail(reader.FieldPath("UpgradeProductPersistenceId"), "is required with a station");
    }
}

void GameplayUpgradesInstaller::InstallBindings(Platform::Container& container) {
    // Needed with or without a station and tested before the first binding, so a failure here
    // leaves the container untouched.
    if (!_upgradesLevelPersistenceId) throw Platform::ArgumentNull("UpgradesLevelPersistenceId");
    if (!_gameplayUpgradesConfig) throw Platform::ArgumentNull("GameplayUpgradesConfig");
    // The field points to a const config while consumers such as the presenter ask for the
    // non-const type, hence the cast. It is the same object and not a copy: a write through the
    // binding would change the tables for every reader.
    container.Bind<Configs::GameplayUpgradesConfig>()
        .ToSelf()
        .FromInstance(std::const_pointer_cast<Configs::GameplayUpgradesConfig>(_gameplayUpgradesConfig))
        .AsSingle();
    // The departure areas' upgrade screens open under the same parent, with
    // or without the station.
    if (_upgradesScreensParent) {
        container.Bind<Level::Departures::DepartureAreaUpgradesScreenFactory>().ToSelf().AsSingle().WithArguments(_upgradesScreensParent);
    }
    if (_gameplayUpgradesTriggerView) InstallStation(container);
    // One instance answers for both types, so calling Init on the concrete class also readies it
    // for readers that hold the interface. The id is converted to the exact pointer type that the
    // storage's constructor takes.
    container.Bind<GameplayUpgradesLevelStorage>()
        .ToSelfAnd<Upgrades::IUpgradesLevelStorage<Configs::GameplayUpgradeKind>>()
        .AsSingle()
        .WithArguments(std::shared_ptr<const Utils::Persistence::PersistenceId>(_upgradesLevelPersistenceId));
    // The bindings below serve the station's presenter, which takes the actions factory as a
    // constructor argument.
    if (!_gameplayUpgradesTriggerView) return;
    container.Bind<GameplayUpgradeActionsFactory>().ToSelf().AsSingle();
    // The service-time presentation visits the level's service counters.
    container.Bind<LevelServiceCountersLevelUpSource>().To<IServiceCountersLevelUpSource>().AsSingle();
}

// The caller has already tested the trigger view. The other three are tested here, ahead of the
// station's own bindings.
void GameplayUpgradesInstaller::InstallStation(Platform::Container& container) {
    if (!_screenTemplate.Get()) throw Platform::ArgumentNull("ScreenTemplate");
    if (!_upgradesScreensParent) throw Platform::ArgumentNull("UpgradesScreensParent");
    if (!_upgradeProductPersistenceId) throw Platform::ArgumentNull("UpgradeProductPersistenceId");
    container.Bind<GameplayUpgradesScreenFactory>().ToSelf().AsSingle().WithArguments(_upgradesScreensParent);
    // Three constructor arguments come from this installer's fields, and the container resolves
    // the other ten. The extra IDisposable binding lets the presenter's loop be stopped along with
    // the scope's other disposables.
    container.Bind<GameplayUpgradesPresenter>()
        .ToSelfAnd<Platform::IDisposable>()
        .AsSingle()
        .WithArguments(_gameplayUpgradesTriggerView, _screenTemplate,
                       Products::ProductPersistenceIdRef(_upgradeProductPersistenceId));
    using Tracking = Upgrades::UpgradesTrackingService<Configs::GameplayUpgradeKind>;
    // Built through a lambda that adds the event key to the resolved analytics service. It
    // captures nothing, so it does not depend on this installer staying alive.
    container.Bind<Tracking>()
        .ToSelf()
        .FromFactory([](Platform::Resolver& resolver) {
            return std::make_shared<Tracking>(resolver.Resolve<Utils::Analytics::IAnalyticsService>(),
                                              TrackingEventKey);
        })
        .AsSingle();
}

} // namespace Brackwell::Dockmere::Progression

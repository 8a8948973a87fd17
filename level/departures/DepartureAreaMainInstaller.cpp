/*
 * Binds the objects of one departure area, each through a factory that pulls its dependencies from
 * the resolver. Flight conditions feed the seats and the product condition states, those feed
 * loading and boarding, and with a departure button set the departure flow and quests build on
 * them all. The area id and scene handles are copied into the factories, so none of them reads the
 * installer later. The container must also be able to supply the config, the upgrades and the
 * shared services by the time these types are resolved.
 */
#include "level/departures/DepartureAreaMainInstaller.hpp"

#include "level/departures/DepartureAreaUpgradesInstaller.hpp"
#include "foundation/persistence/IPersistenceService.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "level/departures/AircraftSeats.hpp"
#include "level/departures/DepartureArea.hpp"
#include "level/departures/DepartureAreaBoardingPresenter.hpp"
#include "level/departures/DepartureAreaQuests.hpp"
#include "level/departures/DepartureButtonPresenter.hpp"
#include "level/departures/DepartureFlow.hpp"
#include "level/departures/DepartureAreaFlightConditions.hpp"
#include "level/departures/DepartureAreaProductConditionStatesStorage.hpp"
#include "level/departures/DepartureAreaProductsLoading.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "level/departures/ReservedSeatConditionState.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/rx/MessageBroker.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/persistence/DepartureAreaPrependingConditionsPassedPersistentComponent.hpp"
#include "shell/products/ProductsData.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "foundation/sounds/SoundService.hpp"
#include "shell/input/IMotionInputBlockService.hpp"
#include "shell/persistence/DeparturesStartedPersistentComponent.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;
using Persistence::DepartureAreaPrependingConditionsPassedPersistentComponent;
using Utils::Persistence::IPersistenceService;
using Utils::Persistence::PersistenceServiceExtension;

DOCKMERE_REGISTER(Component, DepartureAreaMainInstaller, "DepartureAreaMainInstaller");

void DepartureAreaMainInstaller::InstallBindings(Container& container) {
    // The provider set in content wins, and one on the same game object is the fallback. Having
    // neither, or a provider without an id, stops the install before the first binding is made.
    const LevelObjectPersistenceIdProvider* provider = _persistenceIdProvider.Get();
    if (!provider) provider = GetGameObject().GetComponent<LevelObjectPersistenceIdProvider>();
    if (!provider || !provider->Id()) throw ArgumentNull("PersistenceIdProvider: the departure area has no id");
    if (!_productsLoadingTrigger) throw ArgumentNull("ProductsLoadingTrigger");
    if (!_boardingView) throw ArgumentNull("BoardingView");
    std::shared_ptr<const LevelObjectPersistenceId> areaId = provider->Id();
    // Local copies let the factories capture the handles by value; naming the members in them
    // would capture the installer itself.
    auto trigger = _productsLoadingTrigger;
    auto anchor = _productsTweenAnchor;
    auto view = _boardingView;

    // The saved count of tutorial flights passed: the same component each time.
    container.Bind<DepartureAreaPrependingConditionsPassedPersistentComponent>()
        .ToSelf()
        .FromFactory([areaId](Resolver& resolver) {
            // Stored under the area id, so each area keeps its own count. Although the binding is
            // transient, repeated resolves find the stored component instead of adding another.
            return PersistenceServiceExtension::GetOrAddComponent<DepartureAreaPrependingConditionsPassedPersistentComponent>(
                *resolver.Resolve<IPersistenceService>(), areaId);
        })
        .AsTransient();
    // Takes the saved count as a property rather than a number, so it can follow later changes. It
    // is single because the seats, the condition states and the departure flow must all work from
    // the same conditions.
    container.Bind<DepartureAreaFlightConditions>()
        .ToSelfAnd<IDisposable>()
        .FromFactory([](Resolver& resolver) {
            return std::make_shared<DepartureAreaFlightConditions>(
                resolver.Resolve<Configs::IDepartureAreaConfig>(),
                resolver.Resolve<DepartureAreaPrependingConditionsPassedPersistentComponent>()->ValueProperty(),
                resolver.Resolve<DepartureAreaUpgrades>());
        })
        .AsSingle();
    // One shared instance matters here: the reserved seat state, the departure flow and the quests
    // have to see the same reservations. A second instance would count its own.
    container.Bind<AircraftSeats>()
        .ToSelf()
        .FromFactory([](Resolver& resolver) {
            return std::make_shared<AircraftSeats>(resolver.Resolve<DepartureAreaFlightConditions>()->SeatCountProp());
        })
        .AsSingle();
    container.Bind<DepartureAreaProductConditionStatesStorage>()
        .ToSelfAnd<IDisposable>()
        .FromFactory([](Resolver& resolver) {
            return std::make_shared<DepartureAreaProductConditionStatesStorage>(
                resolver.Resolve<DepartureAreaFlightConditions>()->Prop());
        })
        .AsSingle();
    // The load interval is read from the config once, when this object is created.
    container.Bind<DepartureAreaProductsLoading>()
        .ToSelfAnd<IDisposable>()
        .FromFactory([trigger, anchor, areaId](Resolver& resolver) {
            return std::make_shared<DepartureAreaProductsLoading>(
                trigger, resolver.Resolve<Configs::IDepartureAreaConfig>()->ProductsLoadInterval(),
                resolver.Resolve<DepartureAreaProductConditionStatesStorage>(), anchor,
                resolver.Resolve<Utils::Pools::IKeyedObjectPoolsStorage<ItemsStacking::ProductKey>>(), areaId,
                resolver.Resolve<MessageBroker>());
        })
        .AsSingle();
    // The reserved count and the capacity come from the same seats object, so the state compares
    // matching numbers. The boarding presenter takes it alongside the product condition states.
    container.Bind<ReservedSeatConditionState>()
        .ToSelfAnd<IDisposable>()
        .FromFactory([](Resolver& resolver) {
            auto seats = resolver.Resolve<AircraftSeats>();
            return std::make_shared<ReservedSeatConditionState>(seats->ReservedCountProp(), seats->CapacityProp());
        })
        .AsSingle();
    container.Bind<DepartureAreaBoardingPresenter>()
        .ToSelfAnd<IDisposable>()
        .FromFactory([view, trigger](Resolver& resolver) {
            return std::make_shared<DepartureAreaBoardingPresenter>(
                view, trigger, resolver.Resolve<ReservedSeatConditionState>()->Prop(),
                resolver.Resolve<Products::ProductsData>(), resolver.Resolve<DepartureAreaProductConditionStatesStorage>());
        })
        .AsSingle();
    // Without a button the button presenter, the departure flow and the quests stay unbound, so
    // nothing may require them in such an area.
    if (_departureButton) InstallDepartureCycle(container, areaId);
}

void DepartureAreaMainInstaller::InstallDepartureCycle(Container& container, std::shared_ptr<const LevelObjectPersistenceId> areaId) {
    auto button = _departureButton;
    auto aircraft = _aircraftView;
    // May be empty when the game object has no DepartureArea; the flight callback below checks for
    // that on each call.
    Handle<DepartureArea> area(GetGameObject().GetComponent<DepartureArea>());
    container.Bind<DepartureButtonPresenter>()
        .ToSelfAnd<IDisposable>()
        .FromFactory([button](Resolver& resolver) {
            // The sound service is optional, hence TryResolve; the fill duration is read once from
            // the config.
            return std::make_shared<DepartureButtonPresenter>(
                button, resolver.Resolve<Configs::IDepartureAreaConfig>()->DepartureButtonFillDuration(),
                resolver.TryResolve<Utils::Sounds::SoundService>());
        })
        .AsSingle();
    // Resolving the flow also creates the loading, boarding and button presenters if they do not
    // exist yet. As those bindings are single, the flow works with the same instances that other
    // users get.
    container.Bind<DepartureFlow>()
        .ToSelfAnd<IDisposable>()
        .FromFactory([aircraft, area, areaId](Resolver& resolver) {
            DepartureFlowArgs args;
            args.Seats = resolver.Resolve<AircraftSeats>();
            args.ProductConditionStatesStorage = resolver.Resolve<DepartureAreaProductConditionStatesStorage>();
            args.ProductsLoading = resolver.Resolve<DepartureAreaProductsLoading>();
            args.BoardingPresenter = resolver.Resolve<DepartureAreaBoardingPresenter>();
            args.ButtonPresenter = resolver.Resolve<DepartureButtonPresenter>();
            args.AircraftView = aircraft;
            // The container holds the timeline as a handle, so the resolved pointer is
            // dereferenced and the handle itself copied.
            args.FlightTimeline = *resolver.Resolve<Handle<DepartureFlightTimeline>>();
            args.RewardPresenter = resolver.Resolve<DepartureRewardPresenter>();
            args.BonusPresenter = resolver.Resolve<IDepartureBonusPresenter>();
            args.Upgrades = resolver.Resolve<DepartureAreaUpgrades>();
            args.FlightConditions = resolver.Resolve<DepartureAreaFlightConditions>();
            args.FlightRewardMultiplier = resolver.Resolve<Configs::IDepartureAreaConfig>()->FlightRewardMultiplier();
            args.AnalyticsService = resolver.Resolve<Utils::Analytics::IAnalyticsService>();
            args.DepartureConfigName = areaId->Name();
            args.MotionInputBlockService = resolver.Resolve<Input::IMotionInputBlockService>();
            // Fetched from persistence under the area id right here, without a binding of its own,
            // so other classes cannot resolve it from these bindings.
            args.DeparturesStarted = PersistenceServiceExtension::GetOrAddComponent<Persistence::DeparturesStartedPersistentComponent>(
                *resolver.Resolve<IPersistenceService>(), areaId);
            // Optional: when no trigger views are bound, the argument keeps its default.
            if (auto views = resolver.TryResolve<DepartureAreaUpgradeScreenTriggerViews>()) args.UpgradeScreenTriggerViews = *views;
            // Holds the area by handle, so a call that comes after the area was destroyed does
            // nothing.
            args.SetFlightPlaying = [area](bool playing) {
                if (auto* a = area.Get()) a->SetFlightPlaying(playing);
            };
            return std::make_shared<DepartureFlow>(std::move(args));
        })
        .AsSingle();
    // Shares the seats and the button presenter with the departure flow, so quests observe the
    // same boarding and the same button.
    container.Bind<DepartureAreaQuests>()
        .ToSelfAnd<IDisposable>()
        .FromFactory([areaId](Resolver& resolver) {
            return std::make_shared<DepartureAreaQuests>(resolver.Resolve<AircraftSeats>(), resolver.Resolve<DepartureButtonPresenter>(),
                                                         resolver.Resolve<MessageBroker>(), areaId);
        })
        .AsSingle();
}

template <class V>
void DepartureAreaMainInstaller::Fields(V& v) {
    // The two plain fields are the ones that may be left out: the provider has a fallback on the
    // game object, and a missing button means no departure cycle. The others are declared as
    // required.
    v.Field("PersistenceIdProvider", _persistenceIdProvider)
        .Required("ProductsLoadingTrigger", _productsLoadingTrigger)
        .Required("ProductsTweenAnchor", _productsTweenAnchor)
        .Required("BoardingView", _boardingView)
        .Required("AircraftView", _aircraftView)
        .Field("DepartureButton", _departureButton);
}

DOCKMERE_FIELDS(DepartureAreaMainInstaller);

} // namespace Brackwell::Dockmere::Level::Departures

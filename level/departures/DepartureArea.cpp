/*
 * Ties the parts of one aircraft stand together and answers the passengers' questions about it.
 * OnInit runs the sub-container, which calls Construct to fill in the parts; OnRun then starts
 * them, and OnDestroy drops the area's own subscription. Seat requests go to the shared
 * AircraftSeats, with the gate officer and the playing flight checked here on top. Before Init,
 * the polling calls answer false or nothing, while the calls that need the parts throw.
 */
#include "level/departures/DepartureArea.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/tasks/Forget.hpp"
#include "shell/settings/DepartureAreaConfig.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, DepartureArea, "DepartureArea");

// Parts fetched with Resolve are used unchecked once the area is initialised. Those fetched with
// TryResolve depend on what the installers bound, may be null, and need a test before each use.
void DepartureArea::Construct(Resolver& resolver) {
    _seats = resolver.Resolve<AircraftSeats>();
    _productConditionStatesStorage = resolver.Resolve<DepartureAreaProductConditionStatesStorage>();
    _upgrades = resolver.Resolve<DepartureAreaUpgrades>();
    _flightConditions = resolver.Resolve<DepartureAreaFlightConditions>();
    _productsLoading = resolver.Resolve<DepartureAreaProductsLoading>();
    _boardingPresenter = resolver.Resolve<DepartureAreaBoardingPresenter>();
    _levelPresenter = resolver.TryResolve<DepartureAreaLevelPresenter>();
    _levelScreenPresenter = resolver.TryResolve<DepartureAreaLevelUpgradeScreenPresenter>();
    _prependingConditionsPassed = resolver.Resolve<Persistence::DepartureAreaPrependingConditionsPassedPersistentComponent>();
    _departureButtonPresenter = resolver.TryResolve<Departures::DepartureButtonPresenter>();
    _departureBonusPresenter = resolver.TryResolve<IDepartureBonusPresenter>();
    _flightTimelineAircraftSkinsPresenter = resolver.TryResolve<ImmediateAircraftSkinsPresenter>();
    if (auto timeline = resolver.TryResolve<Handle<DepartureFlightTimeline>>()) _flightTimeline = *timeline;
    _departureFlow = resolver.TryResolve<DepartureFlow>();
    _quests = resolver.TryResolve<DepartureAreaQuests>();
}

Observable<Unit> DepartureArea::OnFlightTimelinePointReachAsObservable() const {
    if (const auto* timeline = _flightTimeline.Get()) return timeline->OnPointReachAsObservable();
    // Without a timeline the stream stays silent for good, so subscribers need no null check, but
    // a wait on it ends only by cancellation.
    return Never<Unit>();
}

const std::shared_ptr<Container>& DepartureArea::SubContainer() const {
    // The method returns a reference, so the empty result has to be an object that outlives the
    // call.
    static const std::shared_ptr<Container> None;
    const SubContext* context = _subContext.Get();
    if (!context) context = GetGameObject().GetComponent<SubContext>();
    return context ? context->GetContainer() : None;
}

void DepartureArea::OnInit() {
    auto config = GetConfig<Configs::ConfigBase>();
    auto areaConfig = std::dynamic_pointer_cast<const Configs::IDepartureAreaConfig>(config);
    // The cast yields null both for a config of another type and for no config, so one test covers
    // both.
    if (!areaConfig) {
        throw InvalidCast("The config of departure area '" + GetGameObject().Name() + "' is not a departure area's config");
    }
    _config = areaConfig;
    SubContext* context = _subContext.Get();
    if (!context) context = GetGameObject().GetComponent<SubContext>();
    if (!context) throw InvalidOperation("The departure area '" + GetGameObject().Name() + "' has no SubContext");
    // The config is bound inside the callback so that the area's parts can have it injected. The
    // cast drops const only to match the bound type; the container and _config share the same
    // object.
    context->Run([areaConfig](Container& container) {
        container.Bind<Configs::IDepartureAreaConfig>()
            .ToSelf()
            .FromInstance(std::const_pointer_cast<Configs::IDepartureAreaConfig>(areaConfig))
            .AsSingle();
    });
    // Construct is the one place that sets _seats, so a null here means that running the
    // sub-context did not inject this area.
    if (!_seats) throw InvalidOperation("The departure area '" + GetGameObject().Name() + "' was not injected by its sub-context");
    // The skin index is read once, for the starting look; later changes of the property are not
    // followed here.
    if (auto* skins = _upgradableAircraftSkinsView.Get()) skins->SetSkinActive(_upgrades->GetAircraftSkinIndexProp().Value());
    if (_departureBonusPresenter) _departureBonusPresenter->Init();
}

void DepartureArea::OnRun() {
    // The storage starts before the board, which builds its rows from the storage's product ids
    // and condition states.
    _productConditionStatesStorage->Run();
    _productsLoading->Run();
    _boardingPresenter->Run();
    _boardingPresenter->SetShowing(true, false);
    if (_levelPresenter) _levelPresenter->Refresh();
    if (_levelScreenPresenter) _levelScreenPresenter->RunAsync();
    if (_departureButtonPresenter) _departureButtonPresenter->Run();
    if (_flightTimelineAircraftSkinsPresenter) _flightTimelineAircraftSkinsPresenter->Run();
    // The quests subscribe to the launch pad before the cycle waits for it,
    // so a launch is counted before the cycle hides the pad.
    if (_quests) _quests->Run();
    if (_departureFlow) _departureFlow->RunAsync();
    // A further tutorial flight shows its conditions on the board (the first value is the current one).
    _prependingConditionsPassed->ValueProperty()
        .Skip(1)
        .Subscribe([this](const int&) {
            // The refresh is tied to the life of the area's object: none starts once destruction
            // has begun, and one already running is cancelled by the same token.
            const CancellationToken token = GetGameObject().DestroyToken();
            if (!token.IsCancellationRequested()) Forget(_boardingPresenter->RefreshAsync(token));
        })
        .AddTo(_subscriptions);
}

// The subscription's callback captures this, so it must not outlive the area.
void DepartureArea::OnDestroy() { _subscriptions.Dispose(); }

// Uses _seats as the sign that Construct has run, and names the calling operation in the error.
void DepartureArea::RequireInitialised(const char* operation) const {
    if (!_seats) throw InvalidOperation(std::string(operation) + " on departure area '" + GetGameObject().Name() + "' before Init");
}

::Brackwell::Utils::Queue::ICharacterQueue* DepartureArea::GateQueue() const {
    // An empty handle also gives null, since dynamic_cast passes a null pointer through.
    return dynamic_cast<::Brackwell::Utils::Queue::ICharacterQueue*>(_gateQueue.Get());
}

// Made for polling: before Init it answers false instead of throwing. With 4 of 5 seats reserved,
// it is true only while someone stands in the officer's zone and no flight plays.
bool DepartureArea::CanReserveSeat() const {
    if (!_seats) return false;
    const auto* officer = _gateOfficerTrigger.Get();
    return _seats->CanReserve() && officer && officer->HasEnteredObjects() && !_isFlightPlaying;
}

void DepartureArea::ReserveSeat() {
    RequireInitialised("ReserveSeat");
    if (_isFlightPlaying) throw InvalidOperation("No seat can be reserved while the flight plays");
    _seats->Reserve();
}

// The officer's zone is left out on purpose of the result: a passenger already served still gets
// the seat if the officer has just stepped away.
bool DepartureArea::TryReserveSeat() {
    if (!_seats || _isFlightPlaying) return false;
    return _seats->TryReserve();
}

// The flight flag is not checked, so a passenger who reserved earlier can still sit down whatever
// its state.
void DepartureArea::TakeSeat() {
    RequireInitialised("TakeSeat");
    _seats->Take();
}

float DepartureArea::GetGateServiceDuration() const {
    return GetCurrentNumberUpgradeConfig(Configs::DepartureAreaUpgradeKind::AssistantGateServiceDuration).ValueAsFloat();
}

// Gives a live view of one cargo condition, not a snapshot. No value comes back before Init, for a
// null id, or for a product that has no condition here.
std::optional<Gameplay::Characters::ProductConditionProgress> DepartureArea::FindProductCondition(
    const std::shared_ptr<const Products::ProductPersistenceId>& productId) const {
    if (!_productConditionStatesStorage || !productId || !_productConditionStatesStorage->HasConditionStateProp(productId)) {
        return std::nullopt;
    }
    auto state = _productConditionStatesStorage->GetConditionStateProp(productId);
    Gameplay::Characters::ProductConditionProgress progress;
    // The key is the address of the property's source, so lookups that reach the same source carry
    // the same key.
    progress.Key = state.Source().get();
    // The lambda holds its own copy of the property and reads the target when called, so a target
    // changed after this lookup is still seen.
    progress.TargetValue = [state] { return state.Value().TargetValue(); };
    progress.CurrentValues = state.Select([](const DepartureConditionState& value) { return value.CurrentValue(); });
    return progress;
}

const Configs::NumberUpgradeConfig& DepartureArea::GetCurrentNumberUpgradeConfig(Configs::DepartureAreaUpgradeKind kind) const {
    RequireInitialised("GetCurrentNumberUpgradeConfig");
    return _upgrades->GetCurrentNumberUpgradeConfig(kind);
}

int DepartureArea::GetCurrentFlightRewardAmount() const {
    RequireInitialised("GetCurrentFlightRewardAmount");
    return _upgrades->GetCurrentLevelConfig().FlightRewardAmount();
}

template <class V>
void DepartureArea::Fields(V& v) {
    // The base class goes first so that the inherited fields are visited as well as the area's
    // own.
    LevelObjectBehaviourBase::Fields(v);
    v.Field("GateQueue", _gateQueue)
        .Field("GateOfficerTrigger", _gateOfficerTrigger)
        .Field("CustomerAircraftAnchor", _customerAircraftAnchor)
        .Field("UpgradableAircraftSkinsView", _upgradableAircraftSkinsView)
        .Field("EquipmentPoint", _equipmentPoint)
        .Field("ProductLoadingQueue", _productLoadingQueue)
        .Field("SubContext", _subContext);
}

DOCKMERE_FIELDS(DepartureArea);

} // namespace Brackwell::Dockmere::Level::Departures

// One aircraft stand of the harbour as a level object: its gate queue, the
// gate officer's zone, the boarding anchor, the parked plane, its seats and
// cargo counters, and its upgrade levels. On Init it builds its own
// sub-container (the SubContext on its object, run by code, with the area's
// config bound first) from the installers on its object; on Run it starts
// the cargo counters, the loading and the board, writes the level sign, and,
// when its installers bound them, starts the level screen's loop, the launch
// pad, the flight plane's skins, the quest progress and the departure cycle.
//
// Passengers ask CanReserveSeat() while they wait at the gate, then, after
// the gate service time, TryReserveSeat(), which checks again (the seat may
// have gone or a flight started meanwhile), and at the plane TakeSeat(),
// which a reservation always backs.
// Content: "GateQueue" (a CharacterQueue), "GateOfficerTrigger" (a
// CharacterTrigger), "CustomerAircraftAnchor", "UpgradableAircraftSkinsView",
// "EquipmentPoint", "ProductLoadingQueue" (a LooseQueue),
// "SubContext" (references; the sub-context on its own object when unset).
#pragma once

#include <memory>
#include <optional>

#include "level/departures/AircraftSeats.hpp"
#include "level/departures/AircraftSkinsView.hpp"
#include "level/departures/DepartureAreaBoardingPresenter.hpp"
#include "level/departures/DepartureAreaFlightConditions.hpp"
#include "level/departures/DepartureAreaLevelPresenter.hpp"
#include "level/departures/DepartureAreaLevelUpgradeScreenPresenter.hpp"
#include "level/departures/DepartureAreaProductConditionStatesStorage.hpp"
#include "level/departures/DepartureAreaProductsLoading.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "level/departures/DepartureAreaQuests.hpp"
#include "level/departures/DepartureButtonPresenter.hpp"
#include "level/departures/DepartureFlightTimeline.hpp"
#include "level/departures/DepartureFlow.hpp"
#include "level/departures/IDepartureBonusPresenter.hpp"
#include "level/departures/ImmediateAircraftSkinsPresenter.hpp"
#include "level/level/LevelObjectBehaviourBase.hpp"
#include "level/queues/CharacterQueue.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/scene_io/SubContext.hpp"
#include "shell/persistence/DepartureAreaPrependingConditionsPassedPersistentComponent.hpp"
#include "shell/settings/IDepartureAreaConfig.hpp"
#include "world/customers/IDepartureAreaTarget.hpp"
#include "world/environment/EquipmentPoint.hpp"
#include "world/queues/LooseQueue.hpp"
#include "world/triggers/CharacterTrigger.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureArea : public Platform::ComponentBase<DepartureArea, LevelObjectBehaviourBase>,
                      public Platform::IInjectable,
                      public Gameplay::Characters::IDepartureAreaTarget {
public:
    DepartureArea() = default;
    // A copy takes the scene's references, not the parts built at run time.
    DepartureArea(const DepartureArea& other)
        : ComponentBase(other), _gateQueue(other._gateQueue), _gateOfficerTrigger(other._gateOfficerTrigger),
          _customerAircraftAnchor(other._customerAircraftAnchor),
          _upgradableAircraftSkinsView(other._upgradableAircraftSkinsView), _equipmentPoint(other._equipmentPoint),
          _productLoadingQueue(other._productLoadingQueue),
          _subContext(other._subContext) {}

    // Called by the area's sub-container when it injects the area.
    void Construct(Platform::Resolver& resolver) override;

    Gameplay::Queues::CharacterQueue* GateCharacterQueue() const { return _gateQueue.Get(); }
    // The gate queue as the passengers' tasks see it (null while the level's
    // queue does not offer that view).
    ::Brackwell::Utils::Queue::ICharacterQueue* GateQueue() const override;
    Platform::GameObject* CustomerAircraftAnchor() const override { return _customerAircraftAnchor.Get(); }
    Gameplay::Env::EquipmentPoint* EquipmentPoint() const override { return _equipmentPoint.Get(); }
    Gameplay::Triggers::CharacterTrigger* GateOfficerTrigger() const { return _gateOfficerTrigger.Get(); }
    // Standing places in the loading zone for carrying assistants.
    ::Brackwell::Utils::Queue::LooseQueue* ProductLoadingQueue() const { return _productLoadingQueue.Get(); }

    // The parts below exist once the area is initialised (null before).
    const std::shared_ptr<DepartureAreaProductConditionStatesStorage>& ProductConditionStatesStorage() const {
        return _productConditionStatesStorage;
    }
    const std::shared_ptr<AircraftSeats>& Seats() const { return _seats; }
    const std::shared_ptr<DepartureAreaUpgrades>& Upgrades() const { return _upgrades; }
    const std::shared_ptr<DepartureAreaFlightConditions>& FlightConditions() const { return _flightConditions; }
    const std::shared_ptr<DepartureAreaProductsLoading>& ProductsLoading() const { return _productsLoading; }
    const std::shared_ptr<DepartureAreaBoardingPresenter>& BoardingPresenter() const { return _boardingPresenter; }
    // The level sign's presenter and the level screen's loop (null without a level zone).
    const std::shared_ptr<DepartureAreaLevelPresenter>& LevelPresenter() const { return _levelPresenter; }
    const std::shared_ptr<DepartureAreaLevelUpgradeScreenPresenter>& LevelScreenPresenter() const { return _levelScreenPresenter; }
    const std::shared_ptr<Persistence::DepartureAreaPrependingConditionsPassedPersistentComponent>& PrependingConditionsPassed() const {
        return _prependingConditionsPassed;
    }
    const std::shared_ptr<Platform::Container>& SubContainer() const;

    // A free seat, someone in the gate officer's zone and no flight playing.
    bool CanReserveSeat() const override;
    // A free seat and no flight playing (the officer is not asked); otherwise InvalidOperation.
    void ReserveSeat();
    // ReserveSeat when it would succeed; false and no change otherwise.
    bool TryReserveSeat() override;
    // A reserved seat not yet taken; otherwise InvalidOperation.
    void TakeSeat() override;
    // The passengers' view of the gate service time and the cargo conditions.
    float GetGateServiceDuration() const override;
    std::optional<Gameplay::Characters::ProductConditionProgress> FindProductCondition(
        const std::shared_ptr<const Products::ProductPersistenceId>& productId) const override;

    // The departure cycle's parts: null when the area has no launch pad.
    const std::shared_ptr<DepartureFlow>& Flow() const { return _departureFlow; }
    const std::shared_ptr<Departures::DepartureButtonPresenter>& ButtonPresenter() const { return _departureButtonPresenter; }
    DepartureFlightTimeline* FlightTimeline() const { return _flightTimeline.Get(); }
    // The flight cut-scene's mid-flight signal (never, without a cut-scene).
    Platform::Observable<Platform::Unit> OnFlightTimelinePointReachAsObservable() const;

    // Set by the departure cycle while the flight cut-scene plays.
    void SetFlightPlaying(bool isPlaying) { _isFlightPlaying = isPlaying; }
    bool IsFlightPlaying() const { return _isFlightPlaying; }

    // The entry of the kind's upgrade table at its current level (clamped to the table).
    const Configs::NumberUpgradeConfig& GetCurrentNumberUpgradeConfig(Configs::DepartureAreaUpgradeKind kind) const;
    // The flight reward of the current area level (clamped to the level configs).
    int GetCurrentFlightRewardAmount() const;

    void OnDestroy() override;

    template <class V>
    void Fields(V& v);

protected:
    void OnInit() override;
    void OnRun() override;

private:
    void RequireInitialised(const char* operation) const;

    Platform::Handle<Gameplay::Queues::CharacterQueue> _gateQueue;
    Platform::Handle<Gameplay::Triggers::CharacterTrigger> _gateOfficerTrigger;
    Platform::Handle<Platform::GameObject> _customerAircraftAnchor;
    Platform::Handle<AircraftSkinsView> _upgradableAircraftSkinsView;
    Platform::Handle<Gameplay::Env::EquipmentPoint> _equipmentPoint;
    Platform::Handle<::Brackwell::Utils::Queue::LooseQueue> _productLoadingQueue;
    Platform::Handle<Platform::SubContext> _subContext;

    std::shared_ptr<const Configs::IDepartureAreaConfig> _config;
    std::shared_ptr<AircraftSeats> _seats;
    std::shared_ptr<DepartureAreaProductConditionStatesStorage> _productConditionStatesStorage;
    std::shared_ptr<DepartureAreaUpgrades> _upgrades;
    std::shared_ptr<DepartureAreaFlightConditions> _flightConditions;
    std::shared_ptr<DepartureAreaProductsLoading> _productsLoading;
    std::shared_ptr<DepartureAreaBoardingPresenter> _boardingPresenter;
    std::shared_ptr<DepartureAreaLevelPresenter> _levelPresenter;
    std::shared_ptr<DepartureAreaLevelUpgradeScreenPresenter> _levelScreenPresenter;
    std::shared_ptr<Persistence::DepartureAreaPrependingConditionsPassedPersistentComponent> _prependingConditionsPassed;
    std::shared_ptr<Departures::DepartureButtonPresenter> _departureButtonPresenter;
    std::shared_ptr<IDepartureBonusPresenter> _departureBonusPresenter;
    std::shared_ptr<ImmediateAircraftSkinsPresenter> _flightTimelineAircraftSkinsPresenter;
    std::shared_ptr<DepartureFlow> _departureFlow;
    std::shared_ptr<DepartureAreaQuests> _quests;
    Platform::Handle<DepartureFlightTimeline> _flightTimeline;
    Platform::CompositeDisposable _subscriptions;
    bool _isFlightPlaying = false;
};

} // namespace Brackwell::Dockmere::Level::Departures

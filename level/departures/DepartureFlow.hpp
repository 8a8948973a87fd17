// A departure area's endless cycle: wait until the plane's seats are taken
// and its cargo is loaded, report "DepartureReady", switch loading off, hide
// the board and show the launch pad; when a character has filled the pad,
// block the player's movement, count the departure in the save, hide the pad
// and the parked plane and play the flight; when it has returned, start the
// reward (not awaited), lower the seat and cargo counters by what the flight
// took, show everything again, switch loading on, report "DepartureComplete"
// and release the block. The area's upgrade-screen zones are hidden while
// the plane waits on the pad and flies.
//
// Whatever ends a flight (its return, an error, the area going away), the
// area is restored and the movement block released, so no flight can leave
// the area hidden or the player frozen. Counters fall only for the products
// still listed and never below 0.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsMessage.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "level/departures/AircraftSeats.hpp"
#include "level/departures/DepartureAreaAircraftView.hpp"
#include "level/departures/DepartureAreaBoardingPresenter.hpp"
#include "level/departures/DepartureAreaFlightConditions.hpp"
#include "level/departures/DepartureAreaProductConditionStatesStorage.hpp"
#include "level/departures/DepartureAreaProductsLoading.hpp"
#include "level/departures/DepartureAreaUpgradeScreenTriggerView.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "level/departures/DepartureButtonPresenter.hpp"
#include "level/departures/DepartureFlightTimeline.hpp"
#include "level/departures/DepartureRewardPresenter.hpp"
#include "level/departures/IDepartureBonusPresenter.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/input/IMotionInputBlockService.hpp"
#include "shell/persistence/DeparturesStartedPersistentComponent.hpp"
#include "shell/settings/FlightConditions.hpp"

namespace Brackwell::Dockmere::Level::Departures {

struct DepartureFlowArgs {
    std::shared_ptr<AircraftSeats> Seats;
    std::shared_ptr<DepartureAreaProductConditionStatesStorage> ProductConditionStatesStorage;
    std::shared_ptr<DepartureAreaProductsLoading> ProductsLoading;
    std::shared_ptr<DepartureAreaBoardingPresenter> BoardingPresenter;
    std::shared_ptr<Departures::DepartureButtonPresenter> ButtonPresenter;
    Platform::Handle<DepartureAreaAircraftView> AircraftView;
    Platform::Handle<DepartureFlightTimeline> FlightTimeline;
    std::shared_ptr<DepartureRewardPresenter> RewardPresenter;
    std::shared_ptr<IDepartureBonusPresenter> BonusPresenter;
    std::shared_ptr<DepartureAreaUpgrades> Upgrades;
    std::shared_ptr<DepartureAreaFlightConditions> FlightConditions;
    int FlightRewardMultiplier = 1;
    std::shared_ptr<Utils::Analytics::IAnalyticsService> AnalyticsService;
    std::string DepartureConfigName;
    std::shared_ptr<Input::IMotionInputBlockService> MotionInputBlockService;
    std::shared_ptr<Persistence::DeparturesStartedPersistentComponent> DeparturesStarted;
    // Tells the area whether a flight is playing (no seat is reserved meanwhile).
    std::function<void(bool)> SetFlightPlaying;
    // The area's upgrade-screen zones: hidden from the moment the plane is
    // ready to launch until its flight has finished.
    std::vector<Platform::Handle<DepartureAreaUpgradeScreenTriggerView>> UpgradeScreenTriggerViews;
};

class DepartureFlow : public Platform::IDisposable {
public:
    // Throws ArgumentNull for a missing part and ArgumentOutOfRange for a multiplier below 1.
    explicit DepartureFlow(DepartureFlowArgs args);
    ~DepartureFlow() override { Dispose(); }

    // Starts the cycle without awaiting it; once.
    void RunAsync();
    // Adds an upgrade-screen zone made outside the area's container (the
    // assistant-upgrades pad); it hides at once while a plane waits or flies.
    void AddUpgradeScreenTriggerView(Platform::Handle<DepartureAreaUpgradeScreenTriggerView> view);
    void Dispose() override;

    static Utils::Analytics::AnalyticsMessage BuildAnalyticsMessage(const std::string& name, int level, int rewardAmount);

    // Completes once the taken seats reach the seat count and every cargo
    // condition is met (at once when both hold already).
    Platform::Task<> WaitForBoardingConditionsMetAsync(Platform::CancellationToken ct);

    // After a flight: seats and each captured product's counter fall by the
    // flight's amounts, as far as they go; a product no longer listed is left alone.
    void LowerCounters(const Configs::FlightConditions& flight);

private:
    class FlightScope;

    static Platform::Task<> RunCycleAsync(DepartureFlow* self, Platform::CancellationToken ct);
    static Platform::Task<> RewardContinuationAsync(std::shared_ptr<DepartureRewardPresenter> reward,
                                                    std::shared_ptr<IDepartureBonusPresenter> bonus, int rewardAmount,
                                                    int multiplier, Utils::Analytics::AnalyticsMessage bonusMessage);
    void ShowArea(bool animated);
    void SetTriggerViewsShowing(bool isShowing, bool animated);

    DepartureFlowArgs _args;
    Platform::CancellationTokenSource _cts;
    bool _running = false;
    bool _triggerViewsShowing = true;
    bool _disposed = false;
};

} // namespace Brackwell::Dockmere::Level::Departures

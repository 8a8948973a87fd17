/*
 * Drives the boarding, launch and flight cycle as one coroutine, RunCycleAsync, that loops until
 * an error or a cancellation ends it. Boarding, the launch click and the landing are polled
 * through WaitUntil, so the steps after them run outside the notifications that made them true.
 * FlightScope brackets the flight and undoes its effects on the area however the flight ends.
 * Level, reward and flight conditions are read once before the launch and used until the landing,
 * so changes made meanwhile count for the next round.
 */
#include "level/departures/DepartureFlow.hpp"

#include <algorithm>
#include <exception>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/Waits.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;
using Configs::DepartureAreaUpgradeKind;
using Utils::Analytics::AnalyticsMessage;

// Checks the required parts up front, so the cycle can use them without tests. The aircraft view,
// the SetFlightPlaying callback and the upgrade zones may be absent and are tested where they are
// used. A multiplier of at least 1 also keeps the divisions in RewardContinuationAsync from
// dividing by zero.
DepartureFlow::DepartureFlow(DepartureFlowArgs args) : _args(std::move(args)) {
    if (!_args.Seats) throw ArgumentNull("Seats");
    if (!_args.ProductConditionStatesStorage) throw ArgumentNull("ProductConditionStatesStorage");
    if (!_args.ProductsLoading) throw ArgumentNull("ProductsLoading");
    if (!_args.BoardingPresenter) throw ArgumentNull("BoardingPresenter");
    if (!_args.ButtonPresenter) throw ArgumentNull("ButtonPresenter");
    if (!_args.FlightTimeline) throw ArgumentNull("FlightTimeline");
    if (!_args.RewardPresenter) throw ArgumentNull("RewardPresenter");
    if (!_args.BonusPresenter) throw ArgumentNull("BonusPresenter");
    if (!_args.Upgrades) throw ArgumentNull("Upgrades");
    if (!_args.FlightConditions) throw ArgumentNull("FlightConditions");
    if (!_args.AnalyticsService) throw ArgumentNull("AnalyticsService");
    if (!_args.MotionInputBlockService) throw ArgumentNull("MotionInputBlockService");
    if (!_args.DeparturesStarted) throw ArgumentNull("DeparturesStarted");
    if (_args.FlightRewardMultiplier < 1) {
        throw ArgumentOutOfRange("FlightRewardMultiplier", std::to_string(_args.FlightRewardMultiplier), "must be at least 1");
    }
}

void DepartureFlow::Dispose() {
    // The destructor calls Dispose too, so a second call must do nothing.
    if (_disposed) return;
    _disposed = true;
    _cts.CancelThenDispose();
}

void DepartureFlow::RunAsync() {
    if (_disposed) throw ObjectDisposed("DepartureFlow");
    if (_running) throw InvalidOperation("The departure cycle already runs");
    // Not reset when the cycle ends, so a flow whose cycle stopped on an error cannot be started
    // again.
    _running = true;
    Forget(RunCycleAsync(this, _cts.Token()));
}

AnalyticsMessage DepartureFlow::BuildAnalyticsMessage(const std::string& name, int level, int rewardAmount) {
    AnalyticsMessage message;
    message.Add("Name", name);
    message.Add("Amount", static_cast<std::int32_t>(rewardAmount));
    message.Add("Level", static_cast<std::int32_t>(level));
    return message;
}

// Checked once a frame instead of awaited on the counters' streams: the
// stream's last change would resume the rest of the cycle (the launch, the
// flight, the reward) inside the seat or cargo counter's notification, and
// what the cycle then disposes (this wait's own subscriptions among it) would
// be freed while that notification still runs on it.
Task<> DepartureFlow::WaitForBoardingConditionsMetAsync(CancellationToken ct) {
    // The condition holds its own shared pointers and does not reach through the flow while it is
    // polled.
    auto seats = _args.Seats;
    auto cargo = _args.ProductConditionStatesStorage;
    // Built into a local: g++ 12 destroys a capturing lambda built inside a
    // co_await expression twice.
    auto met = WaitUntil(
        [seats, cargo] {
            // At least, not equal: a taken count above the capacity still counts as full.
            return seats->TakenCountProp().Value() >= seats->CapacityProp().Value() &&
                   cargo->GetAllConditionsMetProp().Value();
        },
        ct);
    co_await met;
}

void DepartureFlow::LowerCounters(const Configs::FlightConditions& flight) {
    AircraftSeats& seats = *_args.Seats;
    // The smallest of the three limits the fall: a flight of 6 seats with 5 taken and 4 reserved
    // clears 4.
    const int seatsToClear =
        std::min({flight.SeatCount(), seats.TakenCountProp().Value(), seats.ReservedCountProp().Value()});
    if (seatsToClear > 0) seats.Clear(seatsToClear);
    auto& storage = *_args.ProductConditionStatesStorage;
    for (const auto& condition : flight.ProductConditions()) {
        const auto& product = condition.ProductPersistenceId();
        if (!product || !storage.HasConditionStateProp(product)) continue;
        const int current = storage.GetConditionStateProp(product).Value().CurrentValue();
        // A condition of 10 with only 7 loaded takes 7, which leaves the counter at 0.
        const int fall = std::min(condition.Amount(), current);
        if (fall > 0) storage.RemoveConditionCurrentValue(product, fall);
    }
}

void DepartureFlow::ShowArea(bool animated) {
    _args.BoardingPresenter->SetShowing(true, animated);
    if (auto* plane = _args.AircraftView.Get()) plane->SetShowing(true);
    _args.ProductsLoading->SetEnabled(true);
    SetTriggerViewsShowing(true, animated);
}

void DepartureFlow::AddUpgradeScreenTriggerView(Handle<DepartureAreaUpgradeScreenTriggerView> view) {
    // A zone added while the others are hidden joins them without animation. It is stored either
    // way, so the next SetTriggerViewsShowing(true) shows it.
    if (auto* v = view.Get(); v && !_triggerViewsShowing) v->SetShowing(false, false);
    _args.UpgradeScreenTriggerViews.push_back(std::move(view));
}

void DepartureFlow::SetTriggerViewsShowing(bool isShowing, bool animated) {
    // Remembered for AddUpgradeScreenTriggerView, which must bring late zones into the same state.
    _triggerViewsShowing = isShowing;
    for (const auto& handle : _args.UpgradeScreenTriggerViews)
        if (auto* view = handle.Get()) view->SetShowing(isShowing, animated);
}

// Held from the launch to the return: on every way out (the return, an
// error, a cancellation) it shows the area again, ends the flight-playing
// flag and releases the movement block, each step on its own so one failing
// does not keep the others from running.
class DepartureFlow::FlightScope {
public:
    // The movement block is taken as the scope is built, before any flight step that could throw.
    explicit FlightScope(DepartureFlow& flow) : _flow(flow), _block(flow._args.MotionInputBlockService->CreateBlock()) {}
    FlightScope(const FlightScope&) = delete;
    FlightScope& operator=(const FlightScope&) = delete;
    ~FlightScope() {
        // After a normal landing Restore has already run and only the release is left; when an
        // exception unwinds the scope, the area is restored here first.
        if (!_restored) Restore();
        Release();
    }

    void Restore() {
        _restored = true;
        Guard([&] {
            if (_flow._args.SetFlightPlaying) _flow._args.SetFlightPlaying(false);
        });
        Guard([&] { _flow.ShowArea(true); });
    }
    void Release() { _block.Dispose(); }

private:
    template <class F>
    static void Guard(F&& step) {
        // Restore may run inside the destructor, where an escaping exception would end the
        // program, so a failing step is logged instead.
        try {
            step();
        } catch (const std::exception& error) {
            Log::Error(std::string("[DepartureFlow] Restoring the area after a flight: ") + error.what());
        }
    }

    DepartureFlow& _flow;
    Disposable _block;
    bool _restored = false;
};

Task<> DepartureFlow::RunCycleAsync(DepartureFlow* self, CancellationToken ct) {
    const DepartureFlowArgs& args = self->_args;
    // The starting state is set without animation. Later rounds get theirs from ShowArea.
    args.ProductsLoading->SetEnabled(true);
    args.BoardingPresenter->SetShowing(true, false);
    args.ButtonPresenter->SetShowing(false, false);

    while (true) {
        co_await self->WaitForBoardingConditionsMetAsync(ct);

        const int level = args.Upgrades->GetLevelProp(DepartureAreaUpgradeKind::AreaLevel).Value();
        const auto& levelConfigs = args.Upgrades->Config().GetLevelConfigs();
        // Valid levels run from 0 to the size minus 1: with 5 configs, level 5 throws. The check
        // stands before anything is hidden, so a bad level ends the cycle with the area still
        // showing.
        if (level < 0 || level >= static_cast<int>(levelConfigs.size())) {
            throw ArgumentOutOfRange("AreaLevel", std::to_string(level),
                                     "beyond the " + std::to_string(levelConfigs.size()) + " level configs");
        }
        const int rewardAmount = levelConfigs[static_cast<std::size_t>(level)].FlightRewardAmount();
        // The same message is reported again as "DepartureComplete", so both events carry the
        // level and amount read here.
        const AnalyticsMessage message = BuildAnalyticsMessage(args.DepartureConfigName, level, rewardAmount);
        args.AnalyticsService->ReportEvent("DepartureReady", &message);

        args.ProductsLoading->SetEnabled(false);
        args.ButtonPresenter->SetShowing(true, true);
        args.BoardingPresenter->SetShowing(false, true);
        self->SetTriggerViewsShowing(false, true);

        const Configs::FlightConditions* current = args.FlightConditions->Prop().Value();
        if (!current) throw InvalidOperation("The departure area has no flight conditions");
        // Copied, so that LowerCounters takes off what this flight boarded with, even if the
        // area's conditions change before it lands.
        const Configs::FlightConditions flight = *current;

        // The click is noted and the flight starts from the next frame's
        // resumptions, not inside the button's notification (see the
        // boarding wait above).
        auto clicked = std::make_shared<bool>(false);
        // The flag is shared by the click handler and the wait, and is new each round, so an
        // earlier launch cannot start this flight.
        Disposable click = args.ButtonPresenter->OnClickAsObservable().Subscribe([clicked](const Unit&) { *clicked = true; });
        auto launched = WaitUntil([clicked] { return *clicked; }, ct);
        co_await launched;
        click.Dispose();
        Log::Info("Departure");

        {
            FlightScope scope(*self);
            // Counted before the timeline plays, so a flight that fails to start is counted as
            // well.
            args.DeparturesStarted->SetValue(args.DeparturesStarted->Value() + 1);
            args.ButtonPresenter->SetShowing(false, true);
            if (auto* plane = args.AircraftView.Get()) plane->SetShowing(false);
            if (args.SetFlightPlaying) args.SetFlightPlaying(true);
            DepartureFlightTimeline* timeline = args.FlightTimeline.Get();
            // Thrown inside the scope, so the area comes back, but the error leaves the loop and
            // ends the cycle.
            if (!timeline) throw InvalidOperation("The departure area's flight timeline is gone");
            timeline->Play(*args.Upgrades);
            auto handle = args.FlightTimeline;
            // A timeline that goes away mid-flight ends the flight too.
            auto landed = WaitUntil(
                [handle] {
                    const auto* t = handle.Get();
                    return !t || !t->IsPlayingProp().Value();
                },
                ct);
            co_await landed;

            // Gets shared pointers and values, nothing of the flow itself, so the reward can go on
            // while the next round begins.
            Forget(RewardContinuationAsync(args.RewardPresenter, args.BonusPresenter, rewardAmount, args.FlightRewardMultiplier,
                                           BuildAnalyticsMessage(args.DepartureConfigName, level, 2 * rewardAmount)));
            // The counters must fall before the loop repeats, or the next boarding wait would be
            // met at once by the old counts. It also happens before Restore switches loading on
            // again.
            try {
                self->LowerCounters(flight);
            } catch (const std::exception& error) {
                Log::Error(std::string("[DepartureFlow] Lowering the counters after a flight: ") + error.what());
            }
            // Called by hand so that the area is back before the event is reported; the movement
            // block goes last, when the scope closes.
            scope.Restore();
            args.AnalyticsService->ReportEvent("DepartureComplete", &message);
        }
    }
}

Task<> DepartureFlow::RewardContinuationAsync(std::shared_ptr<DepartureRewardPresenter> reward,
                                              std::shared_ptr<IDepartureBonusPresenter> bonus, int rewardAmount,
                                              int multiplier, AnalyticsMessage bonusMessage) {
    // Integer division drops the remainder: an amount of 105 with multiplier 2 presents 52. The
    // bonus doubles first and then divides, 210 / 2 = 105, and is claimed only after the reward
    // presentation has finished.
    co_await reward->PresentRewardAsync(rewardAmount / multiplier);
    co_await bonus->ClaimBonusIfPossibleAsync(2 * rewardAmount / multiplier, multiplier, std::move(bonusMessage));
}

} // namespace Brackwell::Dockmere::Level::Departures

/*
 * Keeps the route-done flag as a reactive property beside the passenger's targets.
 * SetTasksCompleted raises it, which sends the signal the generator waits for, and ResetState
 * lowers it for the next trip.
 */
#include "world/customers/CustomerBlackboard.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Component, CustomerBlackboard, "CustomerBlackboard");

void CustomerBlackboard::Awake() { CompletedProp(); }

Platform::ReactiveProperty<bool>& CustomerBlackboard::CompletedProp() const {
    // Also made on first use, so a generator may ask before the object wakes.
    if (!_areTasksCompletedProp) _areTasksCompletedProp = std::make_shared<Platform::ReactiveProperty<bool>>(false);
    return *_areTasksCompletedProp;
}

// First lets one true value through and then completes, so a subscription serves a single trip and
// a reused passenger needs a new one.
Platform::Observable<Platform::Unit> CustomerBlackboard::OnTasksCompletedAsObservable() const {
    const Platform::Observable<bool>& completed = CompletedProp();
    return completed.First([](const bool& done) { return done; }).AsUnit();
}

bool CustomerBlackboard::AreTasksCompleted() const { return CompletedProp().Value(); }

void CustomerBlackboard::SetTasksCompleted() { CompletedProp().SetValue(true); }

void CustomerBlackboard::ResetState() {
    CompletedProp().SetValue(false);
    ProductExchangerTarget = nullptr;
    QueueTarget = nullptr;
    MoveTargetAnchor = nullptr;
    DepartureAreaTarget = nullptr;
    EquipmentPool = nullptr;
    EquipmentId.reset();
}

} // namespace Brackwell::Dockmere::Gameplay::Characters

// The passenger at the head of the gate queue waits until its area can
// reserve a seat (a free seat, someone at the gate, no flight playing), then
// is served for the area's gate service time and reserves its seat. When the
// seat can no longer be reserved by then (it went, or a flight started), it
// waits and is served again. On its end its hands are emptied and its queue
// place is released. ReserveSeatProgress follows the service time for the
// passenger's bubble.
#pragma once

#include <memory>

#include "platform/bt/BtTaskBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/ReadOnlyReactiveProperty.hpp"
#include "world/ai/CustomerTaskBase.hpp"
#include "world/customers/CustomerBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class ServeSelfAtGateTask : public Platform::BtTaskBase<ServeSelfAtGateTask, Ai::CustomerTaskBase<CustomerBlackboard>> {
public:
    ServeSelfAtGateTask() = default;
    ServeSelfAtGateTask(const ServeSelfAtGateTask& other) : BtTaskBase(other) {}

    Platform::TaskStatus OnUpdate() override;

    Platform::ReadOnlyReactiveProperty<float> ReserveSeatProgress() const { return _reserveSeatProgress->AsReadOnly(); }
    bool IsReservingSeat() const { return _reservingSeat.Count() > 0; }

protected:
    void OnAfterStart() override;
    void OnBeforeEnd() override;

private:
    void StartReservation(IDepartureAreaTarget& area);
    void ClearReservation();

    std::shared_ptr<Platform::ReactiveProperty<float>> _reserveSeatProgress =
        std::make_shared<Platform::ReactiveProperty<float>>(0.0f);
    Platform::CompositeDisposable _reservingSeat;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

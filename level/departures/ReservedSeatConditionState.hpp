// The seats row's condition: reserved seats against the current seat count,
// as one reactive value following both.
#pragma once

#include "level/departures/DepartureConditionState.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/rx/ReactiveProperty.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class ReservedSeatConditionState : public Platform::IDisposable {
public:
    ReservedSeatConditionState(Platform::ReadOnlyReactiveProperty<int> reservedCount, Platform::ReadOnlyReactiveProperty<int> seatCount);
    ~ReservedSeatConditionState() override { Dispose(); }

    Platform::ReadOnlyReactiveProperty<DepartureConditionState> Prop() const { return _state.AsReadOnly(); }
    void Dispose() override;

private:
    Platform::ReadOnlyReactiveProperty<int> _reservedCount;
    Platform::ReadOnlyReactiveProperty<int> _seatCount;
    Platform::ReactiveProperty<DepartureConditionState> _state;
    Platform::CompositeDisposable _subscriptions;
};

} // namespace Brackwell::Dockmere::Level::Departures

/*
 * Folds two integer properties into one state, with one subscription per source that replaces its
 * own value and leaves the other as it was.
 */
#include "level/departures/ReservedSeatConditionState.hpp"

namespace Brackwell::Dockmere::Level::Departures {

// The starting state is read from the members, since the parameters are moved from by then; this
// needs both declared before _state.
ReservedSeatConditionState::ReservedSeatConditionState(Platform::ReadOnlyReactiveProperty<int> reservedCount,
                                                       Platform::ReadOnlyReactiveProperty<int> seatCount)
    : _reservedCount(std::move(reservedCount)), _seatCount(std::move(seatCount)),
      _state(DepartureConditionState(_reservedCount.Value(), _seatCount.Value())) {
    _reservedCount.Subscribe([this](const int& reserved) { _state.SetValue(_state.Value().WithNewCurrentValue(reserved)); })
        .AddTo(_subscriptions);
    _seatCount.Subscribe([this](const int& seats) { _state.SetValue(_state.Value().WithTargetValue(seats)); })
        .AddTo(_subscriptions);
}

void ReservedSeatConditionState::Dispose() { _subscriptions.Dispose(); }

} // namespace Brackwell::Dockmere::Level::Departures

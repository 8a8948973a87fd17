// One flight condition's progress: what has been counted against what the
// flight needs. An immutable value; the "With" operations return changed copies.
#pragma once

namespace Brackwell::Dockmere::Level::Departures {

class DepartureConditionState {
public:
    constexpr DepartureConditionState() = default;
    constexpr DepartureConditionState(int currentValue, int targetValue)
        : _currentValue(currentValue), _targetValue(targetValue) {}

    constexpr int CurrentValue() const { return _currentValue; }
    constexpr int TargetValue() const { return _targetValue; }
    // Negative when more than needed was counted.
    constexpr int LeftValue() const { return _targetValue - _currentValue; }
    constexpr bool IsMet() const { return _currentValue >= _targetValue; }

    constexpr DepartureConditionState WithNewCurrentValue(int value) const { return {value, _targetValue}; }
    constexpr DepartureConditionState WithIncrementedCurrentValue() const { return {_currentValue + 1, _targetValue}; }
    constexpr DepartureConditionState WithTargetValue(int value) const { return {_currentValue, value}; }

    constexpr bool operator==(const DepartureConditionState&) const = default;

private:
    int _currentValue = 0;
    int _targetValue = 0;
};

} // namespace Brackwell::Dockmere::Level::Departures

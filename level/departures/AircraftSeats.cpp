/*
 * Keeps two counters in step so that 0 <= taken <= reserved holds: reserving raises only reserved,
 * taking stops at reserved, and clearing lowers both by the same amount. The capacity is read at
 * each reservation and may drop below reserved, which blocks new reservations but leaves the
 * existing ones valid.
 */
#include "level/departures/AircraftSeats.hpp"

#include <string>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Level::Departures {

AircraftSeats::AircraftSeats(Platform::ReadOnlyReactiveProperty<int> capacity) : _capacityProp(std::move(capacity)) {}

bool AircraftSeats::CanReserve() const { return _reservedCountProp.Value() < _capacityProp.Value(); }

void AircraftSeats::Reserve() {
    if (!CanReserve()) {
        throw Platform::InvalidOperation("No free seat to reserve: " + std::to_string(_reservedCountProp.Value()) +
                                         " of " + std::to_string(_capacityProp.Value()) + " reserved");
    }
    _reservedCountProp.SetValue(_reservedCountProp.Value() + 1);
}

bool AircraftSeats::TryReserve() {
    if (!CanReserve()) return false;
    _reservedCountProp.SetValue(_reservedCountProp.Value() + 1);
    return true;
}

bool AircraftSeats::CanTake() const { return _takenCountProp.Value() < _reservedCountProp.Value(); }

void AircraftSeats::Take() {
    if (!CanTake()) {
        throw Platform::InvalidOperation("No reserved seat to take: " + std::to_string(_takenCountProp.Value()) +
                                         " taken of " + std::to_string(_reservedCountProp.Value()) + " reserved");
    }
    _takenCountProp.SetValue(_takenCountProp.Value() + 1);
}

// With 5 reserved and 3 taken, Clear(3) leaves 2 reserved and 0 taken, so the two passengers still
// on their way keep their seats.
void AircraftSeats::Clear(int count) {
    const int taken = _takenCountProp.Value();
    const int reserved = _reservedCountProp.Value();
    if (count < 0) throw Platform::ArgumentOutOfRange("clearCount", std::to_string(count), "Negative seat count to clear");
    if (count > taken) {
        throw Platform::ArgumentOutOfRange("clearCount", std::to_string(count),
                                           "Trying to clear $taken from " + std::to_string(taken));
    }
    if (count > reserved) {
        throw Platform::ArgumentOutOfRange("clearCount", std::to_string(count),
                                           "Trying to clear $reserved from " + std::to_string(reserved));
    }
    // Taken goes down first, so an observer notified between the two writes still sees taken <=
    // reserved.
    _takenCountProp.SetValue(taken - count);
    _reservedCountProp.SetValue(reserved - count);
}

} // namespace Brackwell::Dockmere::Level::Departures

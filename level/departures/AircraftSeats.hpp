// The seats of the parked plane: how many passengers the gate has let
// through (reserved) and how many sit down (taken), against the seat count of
// the current flight conditions. Kept in memory only.
//
// A passenger reserves at the gate and takes a seat at the plane, so a take
// is backed by a reservation: Take succeeds while taken < reserved, not
// against the seat count, because the seat count may fall (the next tutorial
// flight, a level change) while reserved passengers are still walking to the
// plane, and such a passenger must still be able to sit down.
#pragma once

#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/ReadOnlyReactiveProperty.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class AircraftSeats {
public:
    explicit AircraftSeats(Platform::ReadOnlyReactiveProperty<int> capacity);

    Platform::ReadOnlyReactiveProperty<int> ReservedCountProp() const { return _reservedCountProp.AsReadOnly(); }
    Platform::ReadOnlyReactiveProperty<int> TakenCountProp() const { return _takenCountProp.AsReadOnly(); }
    Platform::ReadOnlyReactiveProperty<int> CapacityProp() const { return _capacityProp; }

    // reserved < the current seat count.
    bool CanReserve() const;
    // InvalidOperation when CanReserve() is false.
    void Reserve();
    // Reserves when CanReserve(); false (and no change) otherwise.
    bool TryReserve();
    // taken < reserved; InvalidOperation otherwise.
    bool CanTake() const;
    void Take();
    // Lowers taken, then reserved, by count after a flight. ArgumentOutOfRange
    // ("clearCount", the count, "Trying to clear $taken from N" / "...$reserved...")
    // when count is negative or above either counter; nothing changes then.
    void Clear(int count);

private:
    Platform::ReadOnlyReactiveProperty<int> _capacityProp;
    Platform::ReactiveProperty<int> _reservedCountProp{0};
    Platform::ReactiveProperty<int> _takenCountProp{0};
};

} // namespace Brackwell::Dockmere::Level::Departures

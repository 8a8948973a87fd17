// What one payment of a ConsumablesSpender is: the total to pay, how long a
// whole payment takes, how long each flying item is in the air, and where
// the items fly from and to. The arguments are checked when they are built,
// so a payment that could never finish is refused before it starts.
#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Utils::Consumables {

class ConsumablesSpenderArgs {
public:
    // ArgumentOutOfRange for a consume duration that is not above 0 (no
    // flight would ever pay) or not finite, and for a negative or non-finite
    // flight duration; ArgumentNull for a missing anchor or parent.
    ConsumablesSpenderArgs(int totalAmountToSpend, float consumeDuration, float flightDuration,
                           Platform::Handle<Platform::GameObject> flightStartAnchor,
                           Platform::Handle<Platform::GameObject> flightParent);

    int TotalAmountToSpend() const { return _totalAmountToSpend; }
    float ConsumeDuration() const { return _consumeDuration; }
    float FlightDuration() const { return _flightDuration; }
    const Platform::Handle<Platform::GameObject>& FlightStartAnchor() const { return _flightStartAnchor; }
    const Platform::Handle<Platform::GameObject>& FlightParent() const { return _flightParent; }

private:
    int _totalAmountToSpend;
    float _consumeDuration;
    float _flightDuration;
    Platform::Handle<Platform::GameObject> _flightStartAnchor;
    Platform::Handle<Platform::GameObject> _flightParent;
};

} // namespace Brackwell::Utils::Consumables

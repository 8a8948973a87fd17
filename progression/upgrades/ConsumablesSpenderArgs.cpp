/*
 * Holds the settings of one payment and refuses unusable ones at construction. The constructor
 * stores its arguments first and checks them afterwards; a throw from its body means that no
 * caller ever receives a half-checked object.
 */
#include "progression/upgrades/ConsumablesSpenderArgs.hpp"

#include <cmath>
#include <string>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::Consumables {

ConsumablesSpenderArgs::ConsumablesSpenderArgs(int totalAmountToSpend, float consumeDuration, float flightDuration,
                                               Platform::Handle<Platform::GameObject> flightStartAnchor,
                                               Platform::Handle<Platform::GameObject> flightParent)
    : _totalAmountToSpend(totalAmountToSpend),
      _consumeDuration(consumeDuration),
      _flightDuration(flightDuration),
      _flightStartAnchor(std::move(flightStartAnchor)),
      _flightParent(std::move(flightParent)) {
    // NaN compares false with everything, so the range test alone would let it through; isfinite
    // stops it, and infinity as well.
    if (!std::isfinite(consumeDuration) || consumeDuration <= 0.0f) {
        throw Platform::ArgumentOutOfRange("consumeDuration", std::to_string(consumeDuration),
                                           "A payment must take more than 0 seconds");
    }
    // Zero is allowed here, unlike for the consume duration.
    if (!std::isfinite(flightDuration) || flightDuration < 0.0f) {
        throw Platform::ArgumentOutOfRange("flightDuration", std::to_string(flightDuration),
                                           "A flight cannot take a negative or endless time");
    }
    // The members are tested because the parameters were already moved from in the initialiser
    // list.
    if (!_flightStartAnchor.IsAlive()) throw Platform::ArgumentNull("flightStartAnchor");
    if (!_flightParent.IsAlive()) throw Platform::ArgumentNull("flightParent");
}

} // namespace Brackwell::Utils::Consumables

// How a carry assistant picks its next order: the product its area's
// current flight lacks most among those a sender in play offers, preferring
// one no fellow assistant (of the same generator) is already fetching, and
// the sender in play holding most of it.
// Ties go to the later product in config order and the later sender in
// registration order. Also how much a carrier should take for its order,
// counting what its fellows already carry.
#pragma once

#include "world/assistants/CarryAssistantBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

class CarryAssistantOrders {
public:
    // Writes Order and Queue (the chosen sender's standing places) and
    // answers true; false and nothing written when the flight lacks nothing
    // that a sender in play offers.
    static bool FillProductOrder(CarryAssistantBlackboard& blackboard);
    // The units of the product that the other assistants of the same
    // generator already carry on an order of it: goods on their way to the
    // loading zone, which the flight will not need again.
    static int CarriedByFellows(const CarryAssistantBlackboard& blackboard, const ProductIdPtr& product);
    // How much of the ordered product the flight still lacks beyond what
    // fellow assistants carry: what this assistant should hold at most. 0
    // without an order or when the product is no longer one the flight needs.
    static int LackingForOrder(const CarryAssistantBlackboard& blackboard);
    // True when the sender whose places the assistant holds (its Queue) has
    // none of the ordered product while another sender in play has some:
    // with two counters open, a carrier sent to an empty pickup would
    // otherwise wait there for good while the other pickup fills up.
    static bool SupplyOnlyElsewhere(const CarryAssistantBlackboard& blackboard);
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants

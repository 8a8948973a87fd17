// One uninterrupted stretch of a payment: the flights it sends and what
// their landings have paid so far. Amounts are whole units: the amount
// landed after k of the session's flights is worked out from k alone, so
// the last landing pays exactly what the session set out to pay.
#pragma once

#include <algorithm>
#include <cstdint>

namespace Brackwell::Utils::Consumables {

struct SpendSession {
    double StartTime = 0;
    int FlightCount = 0;
    double FlightInterval = 0;
    double FlightDuration = 0;
    // Every flight carries Total / FlightCount: the whole total over this
    // session's flights, so a resumed payment lands in fewer, larger shares.
    int Total = 0;
    int AmountRemaining = 0;
    // Paid from the wallet in this session.
    int AmountPaid = 0;
    int FlightsProcessed = 0;
    int FlightsStarted = 0;

    // What the first `landed` flights carry, capped by what the session pays.
    int AmountLanded(int landed) const {
        if (landed <= 0 || FlightCount <= 0) return 0;
        if (landed >= FlightCount) return AmountRemaining;
        const std::int64_t carried = static_cast<std::int64_t>(landed) * Total / FlightCount;
        return static_cast<int>(std::min<std::int64_t>(carried, AmountRemaining));
    }
    // Landed but not yet paid (the wallet ran short).
    int AmountAcc() const { return AmountLanded(FlightsProcessed) - AmountPaid; }
};

} // namespace Brackwell::Utils::Consumables

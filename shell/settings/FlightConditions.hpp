// What a flight needs before it can start: seats to fill and cargo to load.
#pragma once

#include <vector>

#include "shell/settings/FlightProductCondition.hpp"

namespace Brackwell::Dockmere::Configs {

class FlightConditions {
public:
    int SeatCount() const { return _seatCount; }
    const std::vector<FlightProductCondition>& ProductConditions() const { return _productConditions; }

    // At least one seat.
    template <class V>
    void Fields(V& v);

private:
    int _seatCount = 0;
    std::vector<FlightProductCondition> _productConditions;
};

} // namespace Brackwell::Dockmere::Configs

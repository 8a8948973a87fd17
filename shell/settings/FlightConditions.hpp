// What a flight needs before it can start: seats to fill and cargo to load.
#pragma once

#include <vector>

#include "shell/settings/FlightProductCondition.hpp"

namespace Brackwell::Platform {
class FieldReader;
}

namespace Brackwell::Dockmere::Configs {

class FlightConditions {
public:
    int SeatCount() const { return _seatCount; }
    const std::vector<FlightProductCondition>& ProductConditions() const { return _productConditions; }

    // At least one seat.
    template <class V>
    void Fields(V& v);
    // At least one product condition, and no product listed twice: the
    // cargo counters and the board keep one row per product.
    void CheckFields(Platform::FieldReader& reader) const;

private:
    int _seatCount = 0;
    std::vector<FlightProductCondition> _productConditions;
};

} // namespace Brackwell::Dockmere::Configs

#include "shell/settings/FlightConditions.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

template <class V>
void FlightConditions::Fields(V& v) {
    v.Field("SeatCount", _seatCount, Platform::FieldRule::AtLeast(1)).Field("ProductConditions", _productConditions);
}

DOCKMERE_FIELDS(FlightConditions);

} // namespace Brackwell::Dockmere::Configs

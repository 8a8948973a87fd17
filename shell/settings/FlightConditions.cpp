#include "shell/settings/FlightConditions.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

void FlightConditions::ReadFields(Platform::FieldReader& reader) {
    reader.Field("_seatCount", _seatCount, Platform::FieldRule::AtLeast(1)).Field("_productConditions", _productConditions);
}

} // namespace Brackwell::Dockmere::Configs

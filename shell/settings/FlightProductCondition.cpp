#include "shell/settings/FlightProductCondition.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

void FlightProductCondition::ReadFields(Platform::FieldReader& reader) {
    reader.Required("_productPersistenceId", _productPersistenceId)
        .Field("_amount", _amount, Platform::FieldRule::AtLeast(1));
}

} // namespace Brackwell::Dockmere::Configs

/*
 * Binds one cargo condition to its keys: a required product, and an amount whose lower bound of 1
 * lies above the member's default of 0.
 */
#include "shell/settings/FlightProductCondition.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

template <class V>
void FlightProductCondition::Fields(V& v) {
    v.Required("ProductPersistenceId", _productPersistenceId)
        .Field("Amount", _amount, Platform::FieldRule::AtLeast(1));
}

DOCKMERE_FIELDS(FlightProductCondition);

} // namespace Brackwell::Dockmere::Configs

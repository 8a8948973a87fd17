/*
 * Binds the shared capacity record to its "MaxAmount" key; a capacity of 0 is valid data.
 */
#include "shell/settings/MaxAmountConfigBase.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

template <class V>
void MaxAmountConfigBase::Fields(V& v) {
    v.Field("MaxAmount", _maxAmount, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(MaxAmountConfigBase);

} // namespace Brackwell::Dockmere::Configs

/*
 * Registers the throw-away receiver config under its type name and lists its fields: those of
 * ConfigBase, then a delay that may be 0 but not negative.
 */
#include "shell/settings/ProductThrowAwayReceiverConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, ProductThrowAwayReceiverConfig, "ProductThrowAwayReceiverConfig");

template <class V>
void ProductThrowAwayReceiverConfig::Fields(V& v) {
    ConfigBase::Fields(v);
    v.Field("DelayBeforeThrowAway", _delayBeforeThrowAway, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(ProductThrowAwayReceiverConfig);

} // namespace Brackwell::Dockmere::Configs

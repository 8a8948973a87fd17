/*
 * Registers the spend-unlocker config under its type name and lists its fields: those of
 * ConfigBase, then an Amount that must be at least 0.
 */
#include "shell/settings/ProductSpendUnlockerConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, ProductSpendUnlockerConfig, "ProductSpendUnlockerConfig");

template <class V>
void ProductSpendUnlockerConfig::Fields(V& v) {
    ConfigBase::Fields(v);
    v.Field("Amount", _amount, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(ProductSpendUnlockerConfig);

} // namespace Brackwell::Dockmere::Configs

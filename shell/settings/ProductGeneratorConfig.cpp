/*
 * Binds a generator's interval, batch size and limit to its data file, after the common config
 * fields.
 */
#include "shell/settings/ProductGeneratorConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, ProductGeneratorConfig, "ProductGeneratorConfig");

template <class V>
void ProductGeneratorConfig::Fields(V& v) {
    ConfigBase::Fields(v);
    // Each number is checked on its own, not against the others: an Amount of 5 beside a MaxAmount
    // of 3 is accepted.
    v.Field("Interval", _interval, Platform::FieldRule::AtLeast(0))
        .Field("Amount", _amount, Platform::FieldRule::AtLeast(0))
        .Field("MaxAmount", _maxAmount, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(ProductGeneratorConfig);

} // namespace Brackwell::Dockmere::Configs

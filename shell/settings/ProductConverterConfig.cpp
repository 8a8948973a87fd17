/*
 * Binds a converter to its data file: the common config fields, then the two nested capacity
 * records and the exchange rate.
 */
#include "shell/settings/ProductConverterConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, ProductConverterConfig, "ProductConverterConfig");

template <class V>
void ProductConverterConfig::Fields(V& v) {
    ConfigBase::Fields(v);
    // The receiver and sender are records with fields of their own. Zero passes for the interval
    // and both amounts, so code that divides by or waits on them cannot assume a positive number.
    v.Field("ProductReceiver", _productReceiver)
        .Field("ProductSender", _productSender)
        .Field("Interval", _interval, Platform::FieldRule::AtLeast(0))
        .Field("FromAmount", _fromAmount, Platform::FieldRule::AtLeast(0))
        .Field("ToAmount", _toAmount, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(ProductConverterConfig);

} // namespace Brackwell::Dockmere::Configs

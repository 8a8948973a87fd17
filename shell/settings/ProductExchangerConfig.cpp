/*
 * Binds a service counter to its data file: the common config fields, then the nested
 * "ReceiverConfig" record that ProductReceiver() returns.
 */
#include "shell/settings/ProductExchangerConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, ProductExchangerConfig, "ProductExchangerConfig");

template <class V>
void ProductExchangerConfig::Fields(V& v) {
    ConfigBase::Fields(v);
    v.Field("ReceiverConfig", _receiverConfig);
}

DOCKMERE_FIELDS(ProductExchangerConfig);

} // namespace Brackwell::Dockmere::Configs

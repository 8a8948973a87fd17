/*
 * Binds a plain receiver to its data file: the common config fields, then its capacity record
 * under the "ReceiverConfig" key.
 */
#include "shell/settings/ProductReceiverConfigOnly.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, ProductReceiverConfigOnly, "ProductReceiverConfigOnly");

template <class V>
void ProductReceiverConfigOnly::Fields(V& v) {
    ConfigBase::Fields(v);
    v.Field("ReceiverConfig", _receiverConfig);
}

DOCKMERE_FIELDS(ProductReceiverConfigOnly);

} // namespace Brackwell::Dockmere::Configs

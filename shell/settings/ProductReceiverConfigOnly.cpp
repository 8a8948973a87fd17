#include "shell/settings/ProductReceiverConfigOnly.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, ProductReceiverConfigOnly, "ProductReceiverConfigOnly");

void ProductReceiverConfigOnly::ReadFields(Platform::FieldReader& reader) {
    ConfigBase::ReadFields(reader);
    reader.Field("_receiverConfig", _receiverConfig);
}

} // namespace Brackwell::Dockmere::Configs

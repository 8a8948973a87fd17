/*
 * Reads a sender's capacity from the "_maxAmount" key, with 0 as the lowest value.
 */
#include "shell/settings/ProductSenderConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

void ProductSenderConfig::ReadFields(Platform::FieldReader& reader) {
    reader.Field("_maxAmount", _maxAmount, Platform::FieldRule::AtLeast(0));
}

} // namespace Brackwell::Dockmere::Configs

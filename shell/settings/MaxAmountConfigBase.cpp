#include "shell/settings/MaxAmountConfigBase.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

void MaxAmountConfigBase::ReadFields(Platform::FieldReader& reader) {
    reader.Field("_maxAmount", _maxAmount, Platform::FieldRule::AtLeast(0));
}

} // namespace Brackwell::Dockmere::Configs

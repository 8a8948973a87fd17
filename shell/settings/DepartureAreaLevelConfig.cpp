#include "shell/settings/DepartureAreaLevelConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

void DepartureAreaLevelConfig::ReadFields(Platform::FieldReader& reader) {
    reader.Required("_flightConditions", _flightConditions)
        .Field("_flightRewardAmount", _flightRewardAmount, Platform::FieldRule::AtLeast(0))
        .Field("_upgradePrice", _upgradePrice, Platform::FieldRule::AtLeast(0));
}

} // namespace Brackwell::Dockmere::Configs

/*
 * Reads one level as a plain value within an area's level list, so it has fields but no registered
 * type name. Reward and price may be 0.
 */
#include "shell/settings/DepartureAreaLevelConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

template <class V>
void DepartureAreaLevelConfig::Fields(V& v) {
    v.Required("FlightConditions", _flightConditions)
        .Field("FlightRewardAmount", _flightRewardAmount, Platform::FieldRule::AtLeast(0))
        .Field("UpgradePrice", _upgradePrice, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(DepartureAreaLevelConfig);

} // namespace Brackwell::Dockmere::Configs

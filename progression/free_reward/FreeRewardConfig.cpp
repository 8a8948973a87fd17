/*
 * Registers the free-reward tuning asset by name and lists the four fields it is read from, none
 * of which may be negative.
 */
#include "progression/free_reward/FreeRewardConfig.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::FreeReward {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, FreeRewardConfig, "FreeRewardConfig");

template <class V>
void FreeRewardConfig::Fields(V& v) {
    // Zero itself passes these bounds. They apply to values read here, not to those given to the
    // constructor.
    v.Field("Cooldown", _cooldown, Platform::FieldRule::AtLeast(0))
        .Field("Duration", _duration, Platform::FieldRule::AtLeast(0))
        .Field("Multiplier", _multiplier, Platform::FieldRule::AtLeast(0))
        .Field("StartAfterDepartureCount", _startAfterDepartureCount, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(FreeRewardConfig);

} // namespace Brackwell::Dockmere::FreeReward

/*
 * Registers the offline-profit tuning asset and lists its fields, refusing values below zero.
 */
#include "progression/offline_profit/OfflineProfitConfig.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::OfflineProfit {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, OfflineProfitConfig, "OfflineProfitConfig");

template <class V>
void OfflineProfitConfig::Fields(V& v) {
    v.Field("MinutesOfflineRequired", _minutesOfflineRequired, Platform::FieldRule::AtLeast(0))
        .Field("CommonRewardMultiplier", _commonRewardMultiplier, Platform::FieldRule::AtLeast(0))
        .Field("RoundingWidth", _roundingWidth, Platform::FieldRule::AtLeast(0));
    // Checked only when reading, after the Field calls have filled the value in. MakeReward casts
    // 10^RoundingWidth to int: 10^9 fits 32 bits, 10^10 does not.
    if constexpr (Platform::IsFieldReader<V>) {
        if (_roundingWidth > 9) v.Fail(v.FieldPath("RoundingWidth"), "must be at most 9 digits");
    }
}

DOCKMERE_FIELDS(OfflineProfitConfig);

} // namespace Brackwell::Dockmere::OfflineProfit

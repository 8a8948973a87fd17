// The offline-profit tuning (data asset "OfflineProfitConfig"): how long the
// app must have been away for an offer, and how the offer is made from the
// common reward: multiplied, then rounded up to a multiple of 10^RoundingWidth.
#pragma once

#include "platform/scene_io/DataAsset.hpp"

namespace Brackwell::Dockmere::OfflineProfit {

class OfflineProfitConfig : public Platform::DataAsset {
public:
    OfflineProfitConfig() = default;
    OfflineProfitConfig(float minutesOfflineRequired, float commonRewardMultiplier, int roundingWidth)
        : _minutesOfflineRequired(minutesOfflineRequired),
          _commonRewardMultiplier(commonRewardMultiplier),
          _roundingWidth(roundingWidth) {}

    float MinutesOfflineRequired() const { return _minutesOfflineRequired; }
    float CommonRewardMultiplier() const { return _commonRewardMultiplier; }
    int RoundingWidth() const { return _roundingWidth; }

    // "MinutesOfflineRequired" (>= 0), "CommonRewardMultiplier" (>= 0),
    // "RoundingWidth" (0 to 9 digits, so the unit fits an int).
    template <class V>
    void Fields(V& v);

private:
    float _minutesOfflineRequired = 30.0f;
    float _commonRewardMultiplier = 1.0f;
    int _roundingWidth = 0;
};

} // namespace Brackwell::Dockmere::OfflineProfit

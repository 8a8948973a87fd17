// How an offline-profit offer is claimed; the names are the "Placement"
// values of the offline-profit analytics events.
#pragma once

#include <string_view>

namespace Brackwell::Dockmere::OfflineProfit {

enum class OfflineProfitRewardKind : int {
    Simple = 0,
    RewardedVideo = 1,
};

constexpr std::string_view ToName(OfflineProfitRewardKind kind) {
    return kind == OfflineProfitRewardKind::Simple ? "Simple" : "RewardedVideo";
}

} // namespace Brackwell::Dockmere::OfflineProfit

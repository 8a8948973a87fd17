// How a rewarded video ended for the player; only Watched earns the reward.
#pragma once

#include <string_view>

namespace Brackwell::Utils::Ads {

enum class RewardedVideoShowResult { None = 0, Canceled = 1, Watched = 2 };

inline std::string_view EnumName(RewardedVideoShowResult result) {
    switch (result) {
    case RewardedVideoShowResult::None: return "None";
    case RewardedVideoShowResult::Canceled: return "Canceled";
    case RewardedVideoShowResult::Watched: return "Watched";
    }
    return {};
}

} // namespace Brackwell::Utils::Ads

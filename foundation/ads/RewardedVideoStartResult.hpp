// What a request to start a rewarded video answered.
#pragma once

#include <string_view>

namespace Brackwell::Utils::Ads {

// Only Success means a video was started; TryShowRewardedVideoAsObservable turns the other values
// into a show result of None.
enum class RewardedVideoStartResult { None = 0, Success = 1, NotReady = 2, FullScreenAdsIsAlreadyShowing = 3 };

inline std::string_view EnumName(RewardedVideoStartResult result) {
    switch (result) {
    case RewardedVideoStartResult::None: return "None";
    case RewardedVideoStartResult::Success: return "Success";
    case RewardedVideoStartResult::NotReady: return "NotReady";
    case RewardedVideoStartResult::FullScreenAdsIsAlreadyShowing: return "FullScreenAdsIsAlreadyShowing";
    }
    // Reached only by a number outside the enum, such as 4 after a cast, and gives an empty view.
    return {};
}

} // namespace Brackwell::Utils::Ads

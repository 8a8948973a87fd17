// The rewarded-video service features ask for videos. Every start raises
// RewardedVideoStartRequested with its answer; after a Success the video ends
// with RewardedVideoDismissed (Watched earns the reward) or
// RewardedVideoRevealFailed, possibly before StartRewardedVideo returns.
// Handlers run in the order they were added.
#pragma once

#include <string_view>

#include "foundation/ads/RewardedVideoClickedEventArgs.hpp"
#include "foundation/ads/RewardedVideoDismissedEventArgs.hpp"
#include "foundation/ads/RewardedVideoHasRevealedEventArgs.hpp"
#include "foundation/ads/RewardedVideoLoadFailedEventArgs.hpp"
#include "foundation/ads/RewardedVideoRevealFailedEventArgs.hpp"
#include "foundation/ads/RewardedVideoStartRequestedEventArgs.hpp"
#include "foundation/ads/RewardedVideoStartResult.hpp"
#include "platform/rx/Event.hpp"

namespace Brackwell::Utils::Ads {

class IRewardedVideoService {
public:
    virtual ~IRewardedVideoService() = default;

    virtual Platform::Event<const RewardedVideoStartRequestedEventArgs&>& RewardedVideoStartRequested() = 0;
    virtual Platform::Event<const RewardedVideoHasRevealedEventArgs&>& RewardedVideoHasRevealed() = 0;
    virtual Platform::Event<const RewardedVideoRevealFailedEventArgs&>& RewardedVideoRevealFailed() = 0;
    virtual Platform::Event<const RewardedVideoClickedEventArgs&>& RewardedVideoClicked() = 0;
    virtual Platform::Event<const RewardedVideoDismissedEventArgs&>& RewardedVideoDismissed() = 0;
    virtual Platform::Event<const RewardedVideoLoadFailedEventArgs&>& RewardedVideoLoadFailed() = 0;

    virtual bool IsAvailable() const = 0;
    virtual RewardedVideoStartResult StartRewardedVideo(std::string_view placement) = 0;
};

} // namespace Brackwell::Utils::Ads

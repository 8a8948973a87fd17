// The viewer clicked a rewarded video.
#pragma once

#include <string>

#include "foundation/ads/RewardedVideoEventArgsBase.hpp"

namespace Brackwell::Utils::Ads {

class RewardedVideoClickedEventArgs : public RewardedVideoEventArgsBase<RewardedVideoClickedEventArgs> {
public:
    RewardedVideoClickedEventArgs(IRewardedVideoService* service, std::string placement, std::string networkName = {})
        : RewardedVideoEventArgsBase(service, std::move(placement), std::move(networkName)) {}

    // "_networkName: <name or N/A>, Placement: <placement>"
    std::string ToString() const;
};

} // namespace Brackwell::Utils::Ads

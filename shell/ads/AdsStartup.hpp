// Starts the rewarded-video service's wait for the ad network SDK. Nothing in
// the start-up sequence calls Init at present.
#pragma once

#include <memory>

#include "platform/di/InjectRecipe.hpp"
#include "shell/ads/AdNetworkRewardedVideoService.hpp"

namespace Brackwell::Dockmere::Ads {

class AdsStartup {
public:
    DOCKMERE_INJECT(AdsStartup, std::shared_ptr<AdNetworkRewardedVideoService>)
    explicit AdsStartup(std::shared_ptr<AdNetworkRewardedVideoService> rewardedVideoService);
    void Init();

private:
    std::shared_ptr<AdNetworkRewardedVideoService> _rewardedVideoService;
};

} // namespace Brackwell::Dockmere::Ads

/*
 * Forwards Init to the service's Run; the service pointer is used unchecked and must not be null.
 */
#include "shell/ads/AdsStartup.hpp"

namespace Brackwell::Dockmere::Ads {

AdsStartup::AdsStartup(std::shared_ptr<AdNetworkRewardedVideoService> rewardedVideoService)
    : _rewardedVideoService(std::move(rewardedVideoService)) {}

void AdsStartup::Init() { _rewardedVideoService->Run(); }

} // namespace Brackwell::Dockmere::Ads

// Reports "reward_load_failed" for each failed load.
#pragma once

#include "foundation/ads/RewardedVideoEventTracker.hpp"
#include "foundation/analytics/CommonAnalytics.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::Ads {

// Its record has no placement, so the report carries at most the message, error code and attempt.
class RewardedVideoLoadFailedTracker : public RewardedVideoEventTracker<RewardedVideoLoadFailedEventArgs> {
public:
 DOCKMERE_INJECT(RewardedVideoLoadFailedTracker, std::shared_ptr<IRewardedVideoService>, std::shared_ptr<Analytics::IAnalyticsService>)
    RewardedVideoLoadFailedTracker(std::shared_ptr<IRewardedVideoService> rewardedVideoService,
                                   std::shared_ptr<Analytics::IAnalyticsService> analyticsService)
        : RewardedVideoEventTracker(std::move(rewardedVideoService), std::move(analyticsService),
                                    Analytics::CommonAnalytics::Events::RewardedVideoLoadFailed) {}

protected:
    // Load failures have their own service event, separate from RewardedVideoRevealFailed, so a
    // video that fails to appear is not counted here.
    Platform::Event<const RewardedVideoLoadFailedEventArgs&>& SelectEvent(IRewardedVideoService& service) const override {
        return service.RewardedVideoLoadFailed();
    }
};

} // namespace Brackwell::Utils::Ads

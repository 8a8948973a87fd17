// Reports "reward_start" for each video that appeared.
#pragma once

#include "foundation/ads/RewardedVideoEventTracker.hpp"
#include "foundation/analytics/CommonAnalytics.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::Ads {

// Counts videos that really appeared, not starts that were asked for: it listens to the revealed
// event rather than to RewardedVideoStartRequested.
class RewardedVideoHasRevealedTracker : public RewardedVideoEventTracker<RewardedVideoHasRevealedEventArgs> {
public:
 DOCKMERE_INJECT(RewardedVideoHasRevealedTracker, std::shared_ptr<IRewardedVideoService>, std::shared_ptr<Analytics::IAnalyticsService>)
    RewardedVideoHasRevealedTracker(std::shared_ptr<IRewardedVideoService> rewardedVideoService,
                                    std::shared_ptr<Analytics::IAnalyticsService> analyticsService)
        : RewardedVideoEventTracker(std::move(rewardedVideoService), std::move(analyticsService),
                                    Analytics::CommonAnalytics::Events::RewardedVideoHasRevealed) {}

protected:
    // The record type here must match the base's template argument, since Run subscribes a handler
    // taking that type. With no condition of its own, each reveal is reported.
    Platform::Event<const RewardedVideoHasRevealedEventArgs&>& SelectEvent(IRewardedVideoService& service) const override {
        return service.RewardedVideoHasRevealed();
    }
};

} // namespace Brackwell::Utils::Ads

// Reports "reward_start_failed" for each video that failed to appear.
#pragma once

#include "foundation/ads/RewardedVideoEventTracker.hpp"
#include "foundation/analytics/CommonAnalytics.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::Ads {

// Gives the base the event name to report and the event to listen to. It has no ShouldReport of
// its own, unlike the start and watched trackers, because a record of this event is a failure
// already and needs no sorting out.
class RewardedVideoRevealFailedTracker : public RewardedVideoEventTracker<RewardedVideoRevealFailedEventArgs> {
public:
 // The types listed repeat the constructor's parameters in order, so change both together.
 DOCKMERE_INJECT(RewardedVideoRevealFailedTracker, std::shared_ptr<IRewardedVideoService>, std::shared_ptr<Analytics::IAnalyticsService>)
    RewardedVideoRevealFailedTracker(std::shared_ptr<IRewardedVideoService> rewardedVideoService,
                                     std::shared_ptr<Analytics::IAnalyticsService> analyticsService)
        : RewardedVideoEventTracker(std::move(rewardedVideoService), std::move(analyticsService),
                                    Analytics::CommonAnalytics::Events::RewardedVideoRevealFailed) {}

protected:
    // Returned by reference, so the handler is added to the service's own event and not to a copy.
    Platform::Event<const RewardedVideoRevealFailedEventArgs&>& SelectEvent(IRewardedVideoService& service) const override {
        return service.RewardedVideoRevealFailed();
    }
};

} // namespace Brackwell::Utils::Ads

// Reports "reward_start_succeeded" for each start that succeeded.
#pragma once

#include "foundation/ads/RewardedVideoEventTracker.hpp"
#include "foundation/analytics/CommonAnalytics.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::Ads {

// Reports accepted start requests by pairing an event that covers every request with a filter on
// its answer. A success here says only that the start was accepted; the reveal and the dismissal
// have events of their own.
class RewardedVideoStartSucceededTracker : public RewardedVideoEventTracker<RewardedVideoStartRequestedEventArgs> {
public:
 DOCKMERE_INJECT(RewardedVideoStartSucceededTracker, std::shared_ptr<IRewardedVideoService>, std::shared_ptr<Analytics::IAnalyticsService>)
    RewardedVideoStartSucceededTracker(std::shared_ptr<IRewardedVideoService> rewardedVideoService,
                                       std::shared_ptr<Analytics::IAnalyticsService> analyticsService)
        : RewardedVideoEventTracker(std::move(rewardedVideoService), std::move(analyticsService),
                                    Analytics::CommonAnalytics::Events::RewardedVideoStartSucceeded) {}

protected:
    // There is no separate event for successful starts, so this one also brings refused requests
    // and relies on ShouldReport.
    Platform::Event<const RewardedVideoStartRequestedEventArgs&>& SelectEvent(IRewardedVideoService& service) const override {
        return service.RewardedVideoStartRequested();
    }
    bool ShouldReport(const RewardedVideoStartRequestedEventArgs& record) const override {
        // A request answered NotReady or FullScreenAdsIsAlreadyShowing still raises the event, but
        // stops here and is not reported under this name.
        return record.Result() == RewardedVideoStartResult::Success;
    }
};

} // namespace Brackwell::Utils::Ads

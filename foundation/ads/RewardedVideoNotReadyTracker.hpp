// Reports "reward_not_available" for each start refused as not ready.
#pragma once

#include "foundation/ads/RewardedVideoEventTracker.hpp"
#include "foundation/analytics/CommonAnalytics.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::Ads {

// Works from the start request, which the service raises for every start with its answer, so
// refusals have to be picked out from the successes.
class RewardedVideoNotReadyTracker : public RewardedVideoEventTracker<RewardedVideoStartRequestedEventArgs> {
public:
 DOCKMERE_INJECT(RewardedVideoNotReadyTracker, std::shared_ptr<IRewardedVideoService>, std::shared_ptr<Analytics::IAnalyticsService>)
    RewardedVideoNotReadyTracker(std::shared_ptr<IRewardedVideoService> rewardedVideoService,
                                 std::shared_ptr<Analytics::IAnalyticsService> analyticsService)
        : RewardedVideoEventTracker(std::move(rewardedVideoService), std::move(analyticsService),
                                    Analytics::CommonAnalytics::Events::RewardedVideoNotReady) {}

protected:
    Platform::Event<const RewardedVideoStartRequestedEventArgs&>& SelectEvent(IRewardedVideoService& service) const override {
        return service.RewardedVideoStartRequested();
    }
    // Compares with NotReady alone; a start with another result, such as Success, is dropped
    // before a message is built.
    bool ShouldReport(const RewardedVideoStartRequestedEventArgs& record) const override {
        return record.Result() == RewardedVideoStartResult::NotReady;
    }
};

} // namespace Brackwell::Utils::Ads

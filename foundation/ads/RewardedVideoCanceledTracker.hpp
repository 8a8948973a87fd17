// Reports "reward_canceled" for each video closed before its end.
#pragma once

#include "foundation/ads/RewardedVideoEventTracker.hpp"
#include "foundation/analytics/CommonAnalytics.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::Ads {

// Listens to the dismissed event, which also ends watched videos, and so needs a condition on top
// of the base's subscribe and report steps.
class RewardedVideoCanceledTracker : public RewardedVideoEventTracker<RewardedVideoDismissedEventArgs> {
public:
 DOCKMERE_INJECT(RewardedVideoCanceledTracker, std::shared_ptr<IRewardedVideoService>, std::shared_ptr<Analytics::IAnalyticsService>)
    RewardedVideoCanceledTracker(std::shared_ptr<IRewardedVideoService> rewardedVideoService,
                                 std::shared_ptr<Analytics::IAnalyticsService> analyticsService)
        : RewardedVideoEventTracker(std::move(rewardedVideoService), std::move(analyticsService),
                                    Analytics::CommonAnalytics::Events::RewardedVideoCanceled) {}

protected:
    // Called by the base's Run. It returns the service's own event by reference, so the
    // subscription lands on the object the service exposes.
    Platform::Event<const RewardedVideoDismissedEventArgs&>& SelectEvent(IRewardedVideoService& service) const override {
        return service.RewardedVideoDismissed();
    }
    // Lets only Canceled through; a dismissal with Watched returns false and the base sends
    // nothing for it.
    bool ShouldReport(const RewardedVideoDismissedEventArgs& record) const override {
        return record.ShowResult() == RewardedVideoShowResult::Canceled;
    }
};

} // namespace Brackwell::Utils::Ads

// Reports "reward_shown" for each video watched to the end.
#pragma once

#include "foundation/ads/RewardedVideoEventTracker.hpp"
#include "foundation/analytics/CommonAnalytics.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::Ads {

// Listens to dismissals and lets through only those that earned the reward.
// RewardedVideosWatchCountService applies the same test to the same event, so a change to what
// counts as watched has to be made in both places.
class RewardedVideoWatchedTracker : public RewardedVideoEventTracker<RewardedVideoDismissedEventArgs> {
public:
 DOCKMERE_INJECT(RewardedVideoWatchedTracker, std::shared_ptr<IRewardedVideoService>, std::shared_ptr<Analytics::IAnalyticsService>)
    RewardedVideoWatchedTracker(std::shared_ptr<IRewardedVideoService> rewardedVideoService,
                                std::shared_ptr<Analytics::IAnalyticsService> analyticsService)
        : RewardedVideoEventTracker(std::move(rewardedVideoService), std::move(analyticsService),
                                    Analytics::CommonAnalytics::Events::RewardedVideoWatched) {}

protected:
    // A dismissal says only that the video was closed; how it ended is in the record's show
    // result.
    Platform::Event<const RewardedVideoDismissedEventArgs&>& SelectEvent(IRewardedVideoService& service) const override {
        return service.RewardedVideoDismissed();
    }
    bool ShouldReport(const RewardedVideoDismissedEventArgs& record) const override {
        // A video closed early arrives with Canceled and is dropped here, so it never shows up as
        // "reward_shown".
        return record.ShowResult() == RewardedVideoShowResult::Watched;
    }
};

} // namespace Brackwell::Utils::Ads

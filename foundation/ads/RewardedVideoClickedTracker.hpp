// Reports "reward_clicked" for each click on a video.
#pragma once

#include "foundation/ads/RewardedVideoEventTracker.hpp"
#include "foundation/analytics/CommonAnalytics.hpp"

namespace Brackwell::Utils::Ads {

// Supplies just the event and its analytics name; the base does the subscribing, reporting and
// sending.
class RewardedVideoClickedTracker : public RewardedVideoEventTracker<RewardedVideoClickedEventArgs> {
public:
    RewardedVideoClickedTracker(std::shared_ptr<IRewardedVideoService> rewardedVideoService,
                                std::shared_ptr<Analytics::IAnalyticsService> analyticsService)
        : RewardedVideoEventTracker(std::move(rewardedVideoService), std::move(analyticsService),
                                    Analytics::CommonAnalytics::Events::RewardedVideoClicked) {}

protected:
    // ShouldReport is not overridden, so the base's default applies and two clicks on one video
    // give two reports.
    Platform::Event<const RewardedVideoClickedEventArgs&>& SelectEvent(IRewardedVideoService& service) const override {
        return service.RewardedVideoClicked();
    }
};

} // namespace Brackwell::Utils::Ads

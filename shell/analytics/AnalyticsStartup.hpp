// Starts the analytics trackers once, during the start-up sequence, in a
// fixed order: the watch counter first (so a watched video is counted before
// "reward_shown" reports the count), then the app-state trackers, then the
// rewarded-video trackers, each list in binding order, and last the review
// tracker.
#pragma once

#include <memory>
#include <vector>

#include "foundation/ads/IAdsStateTracker.hpp"
#include "foundation/ads/RewardedVideosWatchCountService.hpp"
#include "foundation/analytics/IAppStateTracker.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/analytics/RateAppTracker.hpp"

namespace Brackwell::Dockmere::Analytics {

class AnalyticsStartup {
public:
    DOCKMERE_INJECT(AnalyticsStartup, Platform::AllBound<Utils::Analytics::IAppStateTracker>,
                    Platform::AllBound<Utils::Ads::IAdsStateTracker>, std::shared_ptr<Utils::Ads::RewardedVideosWatchCountService>,
                    std::shared_ptr<RateAppTracker>)
    AnalyticsStartup(std::vector<std::shared_ptr<Utils::Analytics::IAppStateTracker>> appStateTrackers,
                     std::vector<std::shared_ptr<Utils::Ads::IAdsStateTracker>> adsStateTrackers,
                     std::shared_ptr<Utils::Ads::RewardedVideosWatchCountService> watchCountService,
                     std::shared_ptr<RateAppTracker> rateAppTracker);

    void Run();

private:
    std::vector<std::shared_ptr<Utils::Analytics::IAppStateTracker>> _appStateTrackers;
    std::vector<std::shared_ptr<Utils::Ads::IAdsStateTracker>> _adsStateTrackers;
    std::shared_ptr<Utils::Ads::RewardedVideosWatchCountService> _watchCountService;
    std::shared_ptr<RateAppTracker> _rateAppTracker;
};

} // namespace Brackwell::Dockmere::Analytics

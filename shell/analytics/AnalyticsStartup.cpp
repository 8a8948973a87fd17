/*
 * Shares ownership of the trackers it is given and starts them one after another on the caller's
 * thread. Run has no guard of its own: a second call runs each tracker again, and an exception
 * from one leaves those after it unstarted.
 */
#include "shell/analytics/AnalyticsStartup.hpp"

namespace Brackwell::Dockmere::Analytics {

AnalyticsStartup::AnalyticsStartup(std::vector<std::shared_ptr<Utils::Analytics::IAppStateTracker>> appStateTrackers,
                                   std::vector<std::shared_ptr<Utils::Ads::IAdsStateTracker>> adsStateTrackers,
                                   std::shared_ptr<Utils::Ads::RewardedVideosWatchCountService> watchCountService,
                                   std::shared_ptr<RateAppTracker> rateAppTracker)
    : _appStateTrackers(std::move(appStateTrackers)),
      _adsStateTrackers(std::move(adsStateTrackers)),
      _watchCountService(std::move(watchCountService)),
      _rateAppTracker(std::move(rateAppTracker)) {}

void AnalyticsStartup::Run() {
    _watchCountService->Run();
    for (const auto& tracker : _appStateTrackers) tracker->Run();
    for (const auto& tracker : _adsStateTrackers) tracker->Run();
    // RateAppTracker replaces its subscription when run again, so a repeated start does not double
    // its event.
    _rateAppTracker->Run();
}

} // namespace Brackwell::Dockmere::Analytics

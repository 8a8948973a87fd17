// The library's part of the common payload: session number and length,
// install day and moment, days in game, total play time, watched rewarded
// videos and network reachability, in that order. Install day and days in
// game are reckoned in UTC, whatever the device's time zone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/analytics/ICommonPayloadProvider.hpp"
#include "foundation/analytics/IRewardedVideosWatchCountProvider.hpp"
#include "foundation/app/AppGlobalTimerService.hpp"
#include "foundation/app/AppInstallDateTimeService.hpp"
#include "foundation/app/AppSessionService.hpp"
#include "foundation/app/IWallClock.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/io/Reachability.hpp"

namespace Brackwell::Utils::Analytics {

class MainCommonPayloadProvider : public ICommonPayloadProvider {
public:
    DOCKMERE_INJECT(MainCommonPayloadProvider, std::shared_ptr<App::AppInstallDateTimeService>, std::shared_ptr<App::AppSessionService>,
                    std::shared_ptr<App::AppGlobalTimerService>, std::shared_ptr<IRewardedVideosWatchCountProvider>,
                    std::shared_ptr<App::IWallClock>, std::shared_ptr<Platform::Reachability>)
    MainCommonPayloadProvider(std::shared_ptr<App::AppInstallDateTimeService> appInstallDateTimeService,
                              std::shared_ptr<App::AppSessionService> appSessionService,
                              std::shared_ptr<App::AppGlobalTimerService> appGlobalTimerService,
                              std::shared_ptr<IRewardedVideosWatchCountProvider> rewardedVideosWatchCountService,
                              std::shared_ptr<App::IWallClock> wallClock,
                              std::shared_ptr<Platform::Reachability> reachability);

    void AddPayload(AnalyticsMessage& commonPayload) override;

    // "dd.MM.yyyy" of the moment's UTC date.
    static std::string FormatUtcDate(App::UtcDateTime moment);
    // Whole days from install to now, any started day counting as one.
    static int DaysAfterInstall(App::UtcDateTime install, App::UtcDateTime now);

private:
    std::shared_ptr<App::AppInstallDateTimeService> _appInstallDateTimeService;
    std::shared_ptr<App::AppSessionService> _appSessionService;
    std::shared_ptr<App::AppGlobalTimerService> _appGlobalTimerService;
    std::shared_ptr<IRewardedVideosWatchCountProvider> _rewardedVideosWatchCountService;
    std::shared_ptr<App::IWallClock> _wallClock;
    std::shared_ptr<Platform::Reachability> _reachability;
};

} // namespace Brackwell::Utils::Analytics

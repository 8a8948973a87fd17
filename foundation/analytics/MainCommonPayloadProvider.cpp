/*
 * Fills the common payload from the app services, asking each for its current value on every call
 * and caching nothing. Two static helpers do the date work: one writes the install day as text,
 * the other counts the days since then.
 */
#include "foundation/analytics/MainCommonPayloadProvider.hpp"

#include <chrono>
#include <limits>

#include <fmt/format.h>

#include "foundation/analytics/CommonAnalytics.hpp"

namespace Brackwell::Utils::Analytics {

using Messages = CommonAnalytics::Messages;

MainCommonPayloadProvider::MainCommonPayloadProvider(
    std::shared_ptr<App::AppInstallDateTimeService> appInstallDateTimeService,
    std::shared_ptr<App::AppSessionService> appSessionService,
    std::shared_ptr<App::AppGlobalTimerService> appGlobalTimerService,
    std::shared_ptr<IRewardedVideosWatchCountProvider> rewardedVideosWatchCountService,
    std::shared_ptr<App::IWallClock> wallClock, std::shared_ptr<Platform::Reachability> reachability)
    : _appInstallDateTimeService(std::move(appInstallDateTimeService)),
      _appSessionService(std::move(appSessionService)),
      _appGlobalTimerService(std::move(appGlobalTimerService)),
      _rewardedVideosWatchCountService(std::move(rewardedVideosWatchCountService)),
      _wallClock(std::move(wallClock)),
      _reachability(std::move(reachability)) {}

void MainCommonPayloadProvider::AddPayload(AnalyticsMessage& commonPayload) {
    // Read before the install moment. If the call below has to store a fresh install, that moment
    // is normally no earlier than this one, and the day count comes out as 0 instead of 1.
    const App::UtcDateTime now = _wallClock->UtcNow();
    // Add refuses a key already present, so a message can go through here only once unless it is
    // cleared in between.
    commonPayload.Add(std::string(Messages::SessionCount), _appSessionService->GetSessionNumber());
    commonPayload.Add(std::string(Messages::SessionSeconds), _appSessionService->GetSecondsPassedSession());
    const App::UtcDateTime install = _appInstallDateTimeService->GetAppInstallUtcDateTime();
    commonPayload.Add(std::string(Messages::AppInstallDate), FormatUtcDate(install));
    commonPayload.Add(std::string(Messages::AppInstallTimestamp), App::ToUnixSeconds(install));
    commonPayload.Add(std::string(Messages::DaysAfterAppInstall), DaysAfterInstall(install, now));
    commonPayload.Add(std::string(Messages::TotalGameplaySeconds), _appGlobalTimerService->GetSecondsPassedGlobal());
    commonPayload.Add(std::string(Messages::RewardedVideoWatchCount), _rewardedVideosWatchCountService->GetWatchCount());
    commonPayload.Add(std::string(Messages::HasInternet), _reachability->IsReachable());
}

std::string MainCommonPayloadProvider::FormatUtcDate(App::UtcDateTime moment) {
    // floor goes to the start of the day even for moments before 1970, where a plain duration_cast
    // would round toward zero and give the following day.
    const auto day = std::chrono::floor<std::chrono::days>(moment);
    const std::chrono::year_month_day date{day};
    // Zero-padded, so 5 March 2024 becomes "05.03.2024".
    return fmt::format("{:02}.{:02}.{:04}", static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                       static_cast<int>(date.year()));
}

int MainCommonPayloadProvider::DaysAfterInstall(App::UtcDateTime install, App::UtcDateTime now) {
    // Rounded up in exact clock ticks, so one tick past a whole day already counts the next one.
    const auto elapsed = now - install;
    // No time gives 0, one second gives 1, exactly 24 hours still 1, and 25 hours 2. With the
    // clock set back behind the install, ceil rounds toward zero: -1 hour gives 0, -25 hours gives
    // -1.
    const auto days = std::chrono::ceil<std::chrono::days>(elapsed).count();
    // Clamped before the cast, which would otherwise change a count outside the int range.
    if (days > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (days < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(days);
}

} // namespace Brackwell::Utils::Analytics

/*
 * Turns the per-frame update event into a periodic report by comparing the global play time with
 * that of the last report.
 */
#include "foundation/analytics/HealthCheckTracker.hpp"

#include <cstdint>

#include "foundation/analytics/CommonAnalytics.hpp"

namespace Brackwell::Utils::Analytics {

HealthCheckTracker::HealthCheckTracker(std::shared_ptr<App::AppGlobalTimerService> appGlobalTimerService,
                                       std::shared_ptr<IAnalyticsService> analyticsService,
                                       std::shared_ptr<App::IGameLoopUpdateProvider> gameLoopUpdateProvider)
    : _appGlobalTimerService(std::move(appGlobalTimerService)),
      _analyticsService(std::move(analyticsService)),
      _gameLoopUpdateProvider(std::move(gameLoopUpdateProvider)) {}

void HealthCheckTracker::Run() {
    // The handler holds a bare this, so the subscription must not outlive the tracker; Dispose
    // ends it.
    _subscription = _gameLoopUpdateProvider->Updated().Subscribe([this] { OnUpdated(); });
}

void HealthCheckTracker::OnUpdated() {
    const int seconds = _appGlobalTimerService->GetSecondsPassedGlobal();
    // Widened so a play time near the int limit cannot overflow the difference.
    if (static_cast<std::int64_t>(seconds) - _latestTrackTime < Interval) return;
    // Moves to the current time, not by one Interval: a jump from 0 to 200 gives one report, and
    // the next is due at 260.
    _latestTrackTime = seconds;
    _analyticsService->ReportEvent(CommonAnalytics::Events::HealthCheck, nullptr);
}

} // namespace Brackwell::Utils::Analytics

/*
 * Reports each pause and resume as one event whose flag tells them apart: true on pausing, false
 * on resuming. Run starts the reporting.
 */
#include "foundation/analytics/AppPauseStateTracker.hpp"

#include "foundation/analytics/CommonAnalytics.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::Analytics {

AppPauseStateTracker::AppPauseStateTracker(std::shared_ptr<App::IAppPauseStateProvider> appPauseStateProvider,
                                           std::shared_ptr<IAnalyticsService> analyticsService)
    : _appPauseStateProvider(std::move(appPauseStateProvider)), _analyticsService(std::move(analyticsService)) {
    // Checks the members because the parameters were emptied by the moves above. Throwing here
    // makes a missing dependency show at construction, not at Run or at the first pause.
    if (!_appPauseStateProvider) throw Platform::ArgumentNull("appPauseStateProvider");
    if (!_analyticsService) throw Platform::ArgumentNull("analyticsService");
}

void AppPauseStateTracker::Run() {
    _subscription = _appPauseStateProvider->AppPause().Subscribe([this](bool isPaused) { OnAppPause(isPaused); });
}

void AppPauseStateTracker::OnAppPause(bool isPaused) {
    AnalyticsMessage message{{std::string(CommonAnalytics::Messages::IsPaused), isPaused}};
    _analyticsService->ReportEvent(CommonAnalytics::Events::AppPause, &message);
}

} // namespace Brackwell::Utils::Analytics

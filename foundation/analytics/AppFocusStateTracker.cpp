/*
 * Passes focus changes on to analytics: Run subscribes to the provider, and each change becomes
 * one event with a single boolean.
 */
#include "foundation/analytics/AppFocusStateTracker.hpp"

#include "foundation/analytics/CommonAnalytics.hpp"

namespace Brackwell::Utils::Analytics {

AppFocusStateTracker::AppFocusStateTracker(std::shared_ptr<App::IAppFocusStateProvider> appFocusStateProvider,
                                           std::shared_ptr<IAnalyticsService> analyticsService)
    : _appFocusStateProvider(std::move(appFocusStateProvider)), _analyticsService(std::move(analyticsService)) {}

void AppFocusStateTracker::Run() {
    _subscription = _appFocusStateProvider->AppFocus().Subscribe([this](bool isFocused) { OnAppFocus(isFocused); });
}

void AppFocusStateTracker::OnAppFocus(bool isFocused) {
    AnalyticsMessage message{{std::string(CommonAnalytics::Messages::IsFocused), isFocused}};
    // The message is a local passed by address, so it is valid only until this call returns. The
    // common payload decorator copies its entries into a dictionary of its own.
    _analyticsService->ReportEvent(CommonAnalytics::Events::AppFocus, &message);
}

} // namespace Brackwell::Utils::Analytics

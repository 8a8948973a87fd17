/*
 * Turns each signal from the review service into one analytics event without a payload, from Run
 * until Dispose.
 */
#include "shell/analytics/RateAppTracker.hpp"

#include "shell/analytics/AnalyticsKeys.hpp"

namespace Brackwell::Dockmere::Analytics {

RateAppTracker::RateAppTracker(std::shared_ptr<Utils::Analytics::IAnalyticsService> analyticsService,
                               std::shared_ptr<RateApp::IRateAppService> rateAppService)
    : _analyticsService(std::move(analyticsService)), _rateAppService(std::move(rateAppService)) {}

void RateAppTracker::Run() {
    // Ends an earlier run's subscription before the new one is made, so the two never report the
    // same signal.
    _subscription.Dispose();
    // Captures the analytics service and not this, so the callback touches no member of the
    // tracker.
    _subscription = _rateAppService->RateWillStart().Subscribe([analytics = _analyticsService](RateApp::IRateAppService&) {
        analytics->ReportEvent(AnalyticsKeys::RateAppWillStart, nullptr);
    });
}

} // namespace Brackwell::Dockmere::Analytics

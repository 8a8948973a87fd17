// Reports "RateAppWillStart" each time the review service is about to ask the
// store for a review, whichever path (the once-per-install one or the debug
// panel's) started it.
#pragma once

#include <memory>

#include "foundation/analytics/IAnalyticsService.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/review/IRateAppService.hpp"

namespace Brackwell::Dockmere::Analytics {

class RateAppTracker {
public:
    DOCKMERE_INJECT(RateAppTracker, std::shared_ptr<Utils::Analytics::IAnalyticsService>, std::shared_ptr<RateApp::IRateAppService>)
    RateAppTracker(std::shared_ptr<Utils::Analytics::IAnalyticsService> analyticsService,
                   std::shared_ptr<RateApp::IRateAppService> rateAppService);
    ~RateAppTracker() { Dispose(); }
    RateAppTracker(const RateAppTracker&) = delete;
    RateAppTracker& operator=(const RateAppTracker&) = delete;

    // Running again keeps a single subscription.
    void Run();
    void Dispose() { _subscription.Dispose(); }

private:
    std::shared_ptr<Utils::Analytics::IAnalyticsService> _analyticsService;
    std::shared_ptr<RateApp::IRateAppService> _rateAppService;
    Platform::Disposable _subscription;
};

} // namespace Brackwell::Dockmere::Analytics

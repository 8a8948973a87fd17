// Reports "healthcheck" each time the global play time has gone at least
// Interval seconds past the last report. The play time counts earlier
// sessions too, so a returning player gets one on the first frame.
#pragma once

#include <memory>

#include "foundation/analytics/IAnalyticsService.hpp"
#include "foundation/analytics/IAppStateTracker.hpp"
#include "foundation/app/AppGlobalTimerService.hpp"
#include "foundation/app/IGameLoopUpdateProvider.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::Analytics {

class HealthCheckTracker : public IAppStateTracker {
public:
    static constexpr int Interval = 60;

    DOCKMERE_INJECT(HealthCheckTracker, std::shared_ptr<App::AppGlobalTimerService>, std::shared_ptr<IAnalyticsService>,
                    std::shared_ptr<App::IGameLoopUpdateProvider>)
    HealthCheckTracker(std::shared_ptr<App::AppGlobalTimerService> appGlobalTimerService,
                       std::shared_ptr<IAnalyticsService> analyticsService,
                       std::shared_ptr<App::IGameLoopUpdateProvider> gameLoopUpdateProvider);

    void Run() override;
    void Dispose() override { _subscription.Dispose(); }

private:
    void OnUpdated();

    std::shared_ptr<App::AppGlobalTimerService> _appGlobalTimerService;
    std::shared_ptr<IAnalyticsService> _analyticsService;
    std::shared_ptr<App::IGameLoopUpdateProvider> _gameLoopUpdateProvider;
    int _latestTrackTime = 0;
    Platform::Disposable _subscription;
};

} // namespace Brackwell::Utils::Analytics

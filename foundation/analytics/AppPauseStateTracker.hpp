// Reports "application_pause" {"is_paused": bool} on every pause change.
#pragma once

#include <memory>

#include "foundation/analytics/IAnalyticsService.hpp"
#include "foundation/analytics/IAppStateTracker.hpp"
#include "foundation/app/IAppPauseStateProvider.hpp"
#include "platform/core/Disposable.hpp"

namespace Brackwell::Utils::Analytics {

// Listens for pause changes from Run until Dispose and shares the IAppStateTracker interface with
// the focus tracker, so both can be run and disposed in the same way.
class AppPauseStateTracker : public IAppStateTracker {
public:
    AppPauseStateTracker(std::shared_ptr<App::IAppPauseStateProvider> appPauseStateProvider,
                         std::shared_ptr<IAnalyticsService> analyticsService);

    void Run() override;
    void Dispose() override { _subscription.Dispose(); }

private:
    void OnAppPause(bool isPaused);

    // Shared ownership keeps the provider and its event alive for as long as the tracker exists.
    std::shared_ptr<App::IAppPauseStateProvider> _appPauseStateProvider;
    std::shared_ptr<IAnalyticsService> _analyticsService;
    Platform::Disposable _subscription;
};

} // namespace Brackwell::Utils::Analytics

// Reports "application_focus" {"is_focused": bool} on every focus change.
#pragma once

#include <memory>

#include "foundation/analytics/IAnalyticsService.hpp"
#include "foundation/analytics/IAppStateTracker.hpp"
#include "foundation/app/IAppFocusStateProvider.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::Analytics {

// Ties the focus provider to the analytics service between Run and Dispose. Construction only
// stores the two, so a focus change before Run is not reported.
class AppFocusStateTracker : public IAppStateTracker {
public:
    DOCKMERE_INJECT(AppFocusStateTracker, std::shared_ptr<App::IAppFocusStateProvider>, std::shared_ptr<IAnalyticsService>)
    AppFocusStateTracker(std::shared_ptr<App::IAppFocusStateProvider> appFocusStateProvider,
                         std::shared_ptr<IAnalyticsService> analyticsService);

    void Run() override;
    // Ends the reporting by dropping the handler, which points back at this object; call it before
    // the tracker is destroyed.
    void Dispose() override { _subscription.Dispose(); }

private:
    void OnAppFocus(bool isFocused);

    std::shared_ptr<App::IAppFocusStateProvider> _appFocusStateProvider;
    std::shared_ptr<IAnalyticsService> _analyticsService;
    // Holds nothing to end until Run assigns it.
    Platform::Disposable _subscription;
};

} // namespace Brackwell::Utils::Analytics

// Reports "game_start" once, when run.
#pragma once

#include <memory>

#include "foundation/analytics/CommonAnalytics.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "foundation/analytics/IAppStateTracker.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::Analytics {

class GameStartTracker : public IAppStateTracker {
public:
    DOCKMERE_INJECT(GameStartTracker, std::shared_ptr<IAnalyticsService>)
    explicit GameStartTracker(std::shared_ptr<IAnalyticsService> analyticsService)
        : _analyticsService(std::move(analyticsService)) {
    }

    // Passing null sends the event without parameters. Nothing here remembers an earlier call, so
    // each Run reports the event again and the caller must run it just once.
    void Run() override { _analyticsService->ReportEvent(CommonAnalytics::Events::GameStart, nullptr); }
    // Nothing to release: Run leaves no subscription behind.
    void Dispose() override {}

private:
    std::shared_ptr<IAnalyticsService> _analyticsService;
};

} // namespace Brackwell::Utils::Analytics

// Whole seconds of game time played over all sessions. The count in the
// preferences is topped up (flushed) when the app pauses or loses the focus;
// the part of a second past the last whole one is carried to the next flush,
// and the count stops at the largest int rather than overflowing.
#pragma once

#include <memory>
#include <string>

#include "foundation/app/IAppFocusStateProvider.hpp"
#include "foundation/app/IAppPauseStateProvider.hpp"
#include "foundation/app/IGameClock.hpp"
#include "foundation/prefs/IPrefsService.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::App {

class AppGlobalTimerService {
public:
    DOCKMERE_INJECT(AppGlobalTimerService, std::shared_ptr<Prefs::IPrefsService>, std::string, std::shared_ptr<IAppPauseStateProvider>,
                    std::shared_ptr<IAppFocusStateProvider>, std::shared_ptr<IGameClock>)
    AppGlobalTimerService(std::shared_ptr<Prefs::IPrefsService> prefsService, std::string flushedSecondsPassedGlobalPrefsKey,
                          std::shared_ptr<IAppPauseStateProvider> appPauseStateProvider,
                          std::shared_ptr<IAppFocusStateProvider> appFocusStateProvider,
                          std::shared_ptr<IGameClock> gameClock);
    ~AppGlobalTimerService();
    AppGlobalTimerService(const AppGlobalTimerService&) = delete;
    AppGlobalTimerService& operator=(const AppGlobalTimerService&) = delete;

    void Run();
    int GetSecondsPassedGlobal() const;
    void Dispose();

private:
    void Flush();

    std::shared_ptr<Prefs::IPrefsService> _prefsService;
    std::string _flushedSecondsPassedGlobalPrefsKey;
    std::shared_ptr<IAppPauseStateProvider> _appPauseStateProvider;
    std::shared_ptr<IAppFocusStateProvider> _appFocusStateProvider;
    std::shared_ptr<IGameClock> _gameClock;
    double _flushGameTime;
    Platform::Disposable _pauseSubscription;
    Platform::Disposable _focusSubscription;
};

} // namespace Brackwell::Utils::App

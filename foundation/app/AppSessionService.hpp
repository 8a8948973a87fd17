// Sessions: the number of the current session (counted in the preferences)
// and its length on the game clock. A stay in the background of at least the
// bump gap, measured on the wall clock, starts a new session that counts from
// the moment of the pause.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/app/AppSessionDef.hpp"
#include "foundation/app/AppSessionPauseContext.hpp"
#include "foundation/app/IAppPauseStateProvider.hpp"
#include "foundation/app/IGameClock.hpp"
#include "foundation/app/IWallClock.hpp"
#include "foundation/prefs/IPrefsService.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::App {

class AppSessionService {
public:
    DOCKMERE_INJECT(AppSessionService, std::shared_ptr<Prefs::IPrefsService>, std::string, std::shared_ptr<IAppPauseStateProvider>,
                    double, std::shared_ptr<IWallClock>, std::shared_ptr<IGameClock>)
    AppSessionService(std::shared_ptr<Prefs::IPrefsService> prefsService, std::string sessionCountPrefsKey,
                      std::shared_ptr<IAppPauseStateProvider> appPauseStateProvider, double sessionBumpAppPauseMinutes,
                      std::shared_ptr<IWallClock> wallClock, std::shared_ptr<IGameClock> gameClock);
    ~AppSessionService();
    AppSessionService(const AppSessionService&) = delete;
    AppSessionService& operator=(const AppSessionService&) = delete;

    void Run();
    int GetSessionNumber();
    int GetSecondsPassedSession();
    void Dispose();

private:
    void StartSession(double gameTime);
    void OnAppPause(bool isPaused);

    std::shared_ptr<Prefs::IPrefsService> _prefsService;
    std::string _sessionCountPrefsKey;
    std::shared_ptr<IAppPauseStateProvider> _appPauseStateProvider;
    double _sessionBumpAppPauseMinutes;
    std::shared_ptr<IWallClock> _wallClock;
    std::shared_ptr<IGameClock> _gameClock;
    std::optional<AppSessionDef> _activeSessionDef;
    std::optional<AppSessionPauseContext> _activeSessionPauseContext;
    Platform::Disposable _pauseSubscription;
};

} // namespace Brackwell::Utils::App

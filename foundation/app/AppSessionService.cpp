/*
 * Keeps the current session in memory and its running number in the preferences. Whichever comes
 * first, Run or a getter, opens the session; after that, pause events decide whether a resume
 * continues it or opens the next. Session length is game-clock time, while the length of an
 * absence is wall-clock time.
 */
#include "foundation/app/AppSessionService.hpp"

#include <chrono>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Brackwell::Utils::App {

AppSessionService::AppSessionService(std::shared_ptr<Prefs::IPrefsService> prefsService, std::string sessionCountPrefsKey,
                                     std::shared_ptr<IAppPauseStateProvider> appPauseStateProvider,
                                     double sessionBumpAppPauseMinutes, std::shared_ptr<IWallClock> wallClock,
                                     std::shared_ptr<IGameClock> gameClock)
    : _prefsService(std::move(prefsService)),
      _sessionCountPrefsKey(std::move(sessionCountPrefsKey)),
      _appPauseStateProvider(std::move(appPauseStateProvider)),
      _sessionBumpAppPauseMinutes(sessionBumpAppPauseMinutes),
      _wallClock(std::move(wallClock)),
      _gameClock(std::move(gameClock)) {}

AppSessionService::~AppSessionService() { Dispose(); }

void AppSessionService::Run() {
    // A getter may have opened the session already; without this check the launch would count
    // twice.
    if (!_activeSessionDef) StartSession(_gameClock->GameTime());
    _pauseSubscription = _appPauseStateProvider->AppPause().Subscribe([this](bool isPaused) { OnAppPause(isPaused); });
}

int AppSessionService::GetSessionNumber() {
    if (!_activeSessionDef) StartSession(_gameClock->GameTime());
    return _activeSessionDef->Number;
}

int AppSessionService::GetSecondsPassedSession() {
    const double now = _gameClock->GameTime();
    // Uses the same reading as the subtraction below, so a session opened here reports exactly 0
    // seconds.
    if (!_activeSessionDef) StartSession(now);
    return static_cast<int>(std::floor(now - _activeSessionDef->StartGameTime));
}

void AppSessionService::Dispose() { _pauseSubscription.Dispose(); }

void AppSessionService::StartSession(double gameTime) {
    // At the largest int the count stays there instead of overflowing.
    const int stored = _prefsService->GetInt(_sessionCountPrefsKey, 0);
    // A stored 4 gives 5; a missing or negative count gives 1.
    const int number = stored >= std::numeric_limits<int>::max() ? stored : std::max(stored, 0) + 1;
    _prefsService->SetInt(_sessionCountPrefsKey, number);
    _activeSessionDef = AppSessionDef{number, gameTime};
}

void AppSessionService::OnAppPause(bool isPaused) {
    if (isPaused) {
        // A second pause without a resume keeps the first moment.
        if (!_activeSessionPauseContext)
            _activeSessionPauseContext = AppSessionPauseContext{_gameClock->GameTime(), _wallClock->UtcNow()};
        return;
    }
    // A resume with no noted pause has nothing to measure.
    if (!_activeSessionPauseContext) return;
    const AppSessionPauseContext pause = *_activeSessionPauseContext;
    // Cleared whether or not a new session follows, so the next pause notes its own moment.
    _activeSessionPauseContext.reset();
    const std::chrono::duration<double, std::ratio<60>> away = _wallClock->UtcNow() - pause.DateTimeOffsetUtc;
    // The gap itself is enough, as the comparison includes equality. Starting at the pause's game
    // time means a pause at 100 and a resume at 103 give a new session already 3 seconds long.
    if (away.count() >= _sessionBumpAppPauseMinutes) StartSession(pause.GameTime);
}

} // namespace Brackwell::Utils::App

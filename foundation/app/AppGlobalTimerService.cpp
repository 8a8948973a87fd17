#include "foundation/app/AppGlobalTimerService.hpp"

#include <cmath>

namespace Brackwell::Utils::App {

AppGlobalTimerService::AppGlobalTimerService(std::shared_ptr<Prefs::IPrefsService> prefsService,
                                             std::string flushedSecondsPassedGlobalPrefsKey,
                                             std::shared_ptr<IAppPauseStateProvider> appPauseStateProvider,
                                             std::shared_ptr<IAppFocusStateProvider> appFocusStateProvider,
                                             std::shared_ptr<IGameClock> gameClock)
    : _prefsService(std::move(prefsService)),
      _flushedSecondsPassedGlobalPrefsKey(std::move(flushedSecondsPassedGlobalPrefsKey)),
      _appPauseStateProvider(std::move(appPauseStateProvider)),
      _appFocusStateProvider(std::move(appFocusStateProvider)),
      _gameClock(std::move(gameClock)) {
    _flushGameTime = _gameClock->GameTime();
}

AppGlobalTimerService::~AppGlobalTimerService() { Dispose(); }

void AppGlobalTimerService::Run() {
    _pauseSubscription = _appPauseStateProvider->AppPause().Subscribe([this](bool isPaused) {
        if (isPaused) Flush();
    });
    _focusSubscription = _appFocusStateProvider->AppFocus().Subscribe([this](bool isFocused) {
        if (!isFocused) Flush();
    });
}

int AppGlobalTimerService::GetSecondsPassedGlobal() const {
    const int unflushed = static_cast<int>(std::floor(_gameClock->GameTime() - _flushGameTime));
    return unflushed + _prefsService->GetInt(_flushedSecondsPassedGlobalPrefsKey, 0);
}

void AppGlobalTimerService::Dispose() {
    _pauseSubscription.Dispose();
    _focusSubscription.Dispose();
}

void AppGlobalTimerService::Flush() {
    const double now = _gameClock->GameTime();
    const int passed = static_cast<int>(std::floor(now - _flushGameTime));
    // Under a whole second nothing is stored and the flush moment stays, so
    // frequent pauses still add up.
    if (passed <= 0) return;
    _prefsService->SetInt(_flushedSecondsPassedGlobalPrefsKey,
                          passed + _prefsService->GetInt(_flushedSecondsPassedGlobalPrefsKey, 0));
    _flushGameTime = now;
}

} // namespace Brackwell::Utils::App

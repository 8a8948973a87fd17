#include "foundation/app/AppGlobalTimerService.hpp"

#include <cmath>
#include <limits>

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

namespace {

// The stored count is the player's whole play time: it stops at the largest
// int instead of wrapping into a negative one.
int SaturatingAdd(int stored, double passed) {
    constexpr int high = std::numeric_limits<int>::max();
    if (stored < 0) stored = 0;
    if (passed <= 0) return stored;
    return passed >= static_cast<double>(high - stored) ? high : stored + static_cast<int>(passed);
}

} // namespace

int AppGlobalTimerService::GetSecondsPassedGlobal() const {
    const double unflushed = std::floor(_gameClock->GameTime() - _flushGameTime);
    return SaturatingAdd(_prefsService->GetInt(_flushedSecondsPassedGlobalPrefsKey, 0), unflushed);
}

void AppGlobalTimerService::Dispose() {
    _pauseSubscription.Dispose();
    _focusSubscription.Dispose();
}

void AppGlobalTimerService::Flush() {
    const double now = _gameClock->GameTime();
    const double passed = std::floor(now - _flushGameTime);
    // Under a whole second nothing is stored and the flush moment stays, so
    // frequent pauses still add up.
    if (passed < 1) return;
    const int stored = _prefsService->GetInt(_flushedSecondsPassedGlobalPrefsKey, 0);
    const int total = SaturatingAdd(stored, passed);
    if (total != stored) _prefsService->SetInt(_flushedSecondsPassedGlobalPrefsKey, total);
    // Only the whole seconds stored are used up; the fraction past them counts
    // toward the next flush.
    _flushGameTime += passed;
}

} // namespace Brackwell::Utils::App

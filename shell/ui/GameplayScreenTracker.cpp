/*
 * Turns the gameplay screen's button and popup streams into analytics events. Run subscribes to
 * each stream, the handlers all go through Report, and one composite gathers the subscriptions
 * until Dispose ends them. The handlers capture this, so they must not outlive the tracker; the
 * destructor's Dispose ensures that.
 */
#include "shell/ui/GameplayScreenTracker.hpp"

#include <string>

#include "foundation/analytics/AnalyticsMessage.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Ui {

namespace {
const char* BoolText(bool value) { return value ? "True" : "False"; }
} // namespace

GameplayScreenTracker::GameplayScreenTracker(Platform::Handle<GameplayScreen> screen,
                                             std::shared_ptr<Utils::Analytics::IAnalyticsService> analyticsService)
    : _screen(std::move(screen)), _analyticsService(std::move(analyticsService)) {
    if (!_screen) throw Platform::ArgumentNull("screen");
}

GameplayScreenTracker::~GameplayScreenTracker() { Dispose(); }

// The screen may have been destroyed since construction, so the handle is resolved again and a
// dead one throws. Call this once: a second call adds a second set of subscriptions, and one click
// would be reported twice.
void GameplayScreenTracker::Run() {
    auto* screen = _screen.Get();
    if (!screen) throw Platform::ObjectDisposed("GameplayScreen");
    auto& popup = screen->SettingsPopup();
    _disposable.Add(screen->SettingsButton().OnClickAsObservable().Subscribe(
        [this](const Platform::Unit&) { Report("SettingsButtonClick"); }));
    _disposable.Add(popup.OnShowAsObservable().Subscribe([this](const Platform::Unit&) { Report("SettingsPopupShow"); }));
    _disposable.Add(popup.OnHideAsObservable().Subscribe([this](const SettingsPopupHidePlacement& placement) {
        // EnumName gives a string_view, which promises no terminating zero, so a temporary string
        // supplies one. It lives until Report returns, and Report copies the text.
        Report("SettingsPopupHide", std::string(EnumName(placement)).c_str());
    }));
    _disposable.Add(popup.OnSoundSwitchAsObservable().Subscribe(
        [this](const bool& isOn) { Report("SettingsPopupSoundsSwitch", BoolText(isOn)); }));
    _disposable.Add(popup.OnVibroSwitchAsObservable().Subscribe(
        [this](const bool& isOn) { Report("SettingsPopupVibroSwitch", BoolText(isOn)); }));
}

void GameplayScreenTracker::Dispose() { _disposable.Dispose(); }

void GameplayScreenTracker::Report(const char* key, const char* placement) {
    Utils::Analytics::AnalyticsMessage message;
    // A null placement adds no field: SettingsButtonClick goes out with its key alone, while
    // switching the sound off sends Placement "False".
    if (placement) message.Add("Placement", std::string(placement));
    _analyticsService->ReportEvent(key, &message);
}

} // namespace Brackwell::Dockmere::Ui

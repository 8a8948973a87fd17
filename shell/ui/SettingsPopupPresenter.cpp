/*
 * Runs one opening of the settings popup as a coroutine: it copies the services' switches to the
 * toggles, wires the toggles back to the services, then waits for the close button. Both
 * subscriptions are locals of the coroutine, which is what limits them to this opening.
 */
#include "shell/ui/SettingsPopupPresenter.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/tasks/ObservableAwait.hpp"

namespace Brackwell::Dockmere::Ui {

SettingsPopupPresenter::SettingsPopupPresenter(Platform::Handle<SettingsPopupView> view,
                                               std::shared_ptr<Utils::Sounds::SoundServiceBase> soundService,
                                               std::shared_ptr<Input::VibrationService> vibrationService)
    : _view(std::move(view)), _soundService(std::move(soundService)), _vibrationService(std::move(vibrationService)) {
    if (!_soundService) throw Platform::ArgumentNull("soundService");
    if (!_vibrationService) throw Platform::ArgumentNull("vibrationService");
}

Platform::Task<> SettingsPopupPresenter::RunAsync(Platform::CancellationToken ct) {
    auto* view = _view.Get();
    if (!view) throw Platform::ObjectDisposed("SettingsPopupView");

    view->SetSoundEnabled(_soundService->IsEnabledProp().Value());
    Platform::Disposable soundSwitches = view->OnSoundSwitchAsObservable().Subscribe(
        [sound = _soundService](const bool& isOn) { sound->IsEnabledProp().SetValue(isOn); });

    // Set before subscribing: were this write to raise the switch stream, opening the popup with
    // vibration on would tick as if the toggle had been pressed.
    view->SetVibroEnabled(_vibrationService->IsEnabledProp().Value());
    Platform::Disposable vibroSwitches =
        view->OnVibroSwitchAsObservable().Subscribe([vibration = _vibrationService](const bool& isOn) {
            vibration->IsEnabledProp().SetValue(isOn);
            // Comes after the switch is set, so the tick is requested with vibration already
            // enabled.
            if (isOn) vibration->VibrateLightImpact();
        });

    co_await Platform::FirstAsync(view->OnHideButtonClickAsObservable(), ct);
    // The popup can be destroyed during the wait, so the handle is read again; the pointer taken
    // before the co_await may no longer be valid.
    if (auto* stillThere = _view.Get()) stillThere->Hide(SettingsPopupHidePlacement::HideButtonClick);
}

} // namespace Brackwell::Dockmere::Ui

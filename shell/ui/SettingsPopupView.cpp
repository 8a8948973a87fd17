/*
 * Takes a popup through showing and hiding, and passes on the events of its button and toggles.
 * Hide raises _isHiding, fires the animator's trigger and tells the hide stream; the animation's
 * end event then leads to HideImmediate, which deactivates the object and lowers the flag. While
 * the flag is up, TryShow returns false and a further Hide returns at once, so hides do not
 * overlap.
 */
#include "shell/ui/SettingsPopupView.hpp"

#include "platform/animation/AnimationEventRegistry.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Ui {

DOCKMERE_REGISTER(Component, SettingsPopupView, "SettingsPopupView");

// _isHiding is left out along with the two streams, so a copy taken in mid-hide starts with the
// flag false.
SettingsPopupView::SettingsPopupView(const SettingsPopupView& other)
    : Platform::ComponentBase<SettingsPopupView>(other),
      Platform::IAnimationEventReceiver(other),
      _animator(other._animator),
      _hideButton(other._hideButton),
      _soundToggle(other._soundToggle),
      _vibroToggle(other._vibroToggle) {}

void SettingsPopupView::OnDestroy() {
    _shown.OnCompleted();
    _hidden.OnCompleted();
}

void SettingsPopupView::RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) {
    registry.On("Animator_Internal_OnHidden", [this] { Animator_Internal_OnHidden(); });
}

bool SettingsPopupView::TryShow() {
    if (_isHiding) return false;
    // Activated before the stream is told, so observers already find the popup active.
    GetGameObject().SetActive(true);
    _shown.OnNext(Platform::Unit{});
    return true;
}

void SettingsPopupView::Hide(SettingsPopupHidePlacement placement) {
    if (_isHiding) return;
    _isHiding = true;
    auto* animator = _animator.Get();
    if (animator && animator->Controller()) animator->SetTrigger(HideTrigger);
    // Told before HideImmediate in the case without an animator, so observers run with IsHiding
    // true either way, and a TryShow from one of them is refused.
    _hidden.OnNext(placement);
    if (!animator || !animator->Controller()) HideImmediate();
}

void SettingsPopupView::HideImmediate() {
    GetGameObject().SetActive(false);
    _isHiding = false;
}

void SettingsPopupView::Animator_Internal_OnHidden() { HideImmediate(); }

void SettingsPopupView::SetSoundEnabled(bool enabled) {
    if (auto* toggle = _soundToggle.Get()) toggle->SetIsOn(enabled);
}

void SettingsPopupView::SetVibroEnabled(bool enabled) {
    if (auto* toggle = _vibroToggle.Get()) toggle->SetIsOn(enabled);
}

Platform::Observable<Platform::Unit> SettingsPopupView::OnHideButtonClickAsObservable() const {
    if (auto* button = _hideButton.Get()) return button->OnClickAsObservable();
    // Never neither emits nor completes, so a missing button looks like one nobody presses. The
    // toggle streams below use Empty instead, which completes at once.
    return Platform::Never<Platform::Unit>();
}

Platform::Observable<bool> SettingsPopupView::OnSoundSwitchAsObservable() const {
    if (auto* toggle = _soundToggle.Get()) return toggle->OnSwitchAsObservable();
    return Platform::Empty<bool>();
}

Platform::Observable<bool> SettingsPopupView::OnVibroSwitchAsObservable() const {
    if (auto* toggle = _vibroToggle.Get()) return toggle->OnSwitchAsObservable();
    return Platform::Empty<bool>();
}

template <class V>
void SettingsPopupView::Fields(V& v) {
    v.Field("Animator", _animator)
        .Field("HideButton", _hideButton)
        .Field("SoundToggle", _soundToggle)
        .Field("VibroToggle", _vibroToggle);
}

DOCKMERE_FIELDS(SettingsPopupView);

} // namespace Brackwell::Dockmere::Ui

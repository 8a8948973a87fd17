// The settings popup: sound and vibration toggles and a close button. It is
// hidden (inactive), shown, or hiding while its "Hide" animation plays; the
// animation's end event deactivates it. It refuses to show while hiding.
#pragma once

#include "platform/animation/Animator.hpp"
#include "platform/animation/IAnimationEventReceiver.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/ui/Button.hpp"
#include "shell/ui/SettingsPopupHidePlacement.hpp"
#include "shell/ui/ToggleView.hpp"

namespace Brackwell::Dockmere::Ui {

class SettingsPopupView : public Platform::ComponentBase<SettingsPopupView>, public Platform::IAnimationEventReceiver {
public:
    static constexpr const char* HideTrigger = "Hide";

    SettingsPopupView() = default;
    // A copy has its own show and hide streams.
    SettingsPopupView(const SettingsPopupView& other);

    void OnDestroy() override;
    void RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) override;

    // False while hiding; otherwise activates the popup and tells the show stream.
    bool TryShow();
    // Starts the hide animation and tells the hide stream; nothing while hiding.
    // Without an animator the popup hides at once, so it can never stay stuck.
    void Hide(SettingsPopupHidePlacement placement);
    void HideImmediate();
    void Animator_Internal_OnHidden();
    bool IsHiding() const { return _isHiding; }

    void SetSoundEnabled(bool enabled);
    void SetVibroEnabled(bool enabled);

    Platform::Observable<Platform::Unit> OnShowAsObservable() const { return _shown; }
    Platform::Observable<SettingsPopupHidePlacement> OnHideAsObservable() const { return _hidden; }
    Platform::Observable<Platform::Unit> OnHideButtonClickAsObservable() const;
    Platform::Observable<bool> OnSoundSwitchAsObservable() const;
    Platform::Observable<bool> OnVibroSwitchAsObservable() const;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::Animator> _animator;
    Platform::Handle<Platform::Button> _hideButton;
    Platform::Handle<ToggleView> _soundToggle;
    Platform::Handle<ToggleView> _vibroToggle;
    bool _isHiding = false;
    Platform::Subject<Platform::Unit> _shown;
    Platform::Subject<SettingsPopupHidePlacement> _hidden;
};

} // namespace Brackwell::Dockmere::Ui

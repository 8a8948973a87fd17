/*
 * Keeps one boolean in step with two buttons, of which one is active at a time, and reports
 * presses. Awake subscribes the buttons, whose clicks all lead to Press; it applies the new state
 * through SetIsOn and then emits it.
 */
#include "shell/ui/ToggleView.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Ui {

DOCKMERE_REGISTER(Component, ToggleView, "ToggleView");

ToggleView::ToggleView(const ToggleView& other)
    : Platform::ComponentBase<ToggleView>(other),
      _onState(other._onState),
      _offState(other._offState),
      _switch(other._switch),
      _isOn(other._isOn) {}

void ToggleView::Awake() {
    BindButtons();
}

void ToggleView::OnDestroy() {
    _presses.Dispose();
    _switches.OnCompleted();
}

void ToggleView::SetIsOn(bool value) {
    _isOn = value;
    if (auto* on = _onState.Get()) on->GetGameObject().SetActive(value);
    if (auto* off = _offState.Get()) off->GetGameObject().SetActive(!value);
}

void ToggleView::BindButtons() {
    // Cleared and not disposed, since a disposed composite would drop the subscriptions added
    // below. Clearing also keeps a repeated bind from handling each click twice.
    _presses.Clear();
    if (auto* on = _onState.Get()) {
        _presses.Add(on->OnClickAsObservable().Subscribe([this](const Platform::Unit&) { Press(false); }));
    }
    if (auto* off = _offState.Get()) {
        _presses.Add(off->OnClickAsObservable().Subscribe([this](const Platform::Unit&) { Press(true); }));
    }
    if (auto* flip = _switch.Get()) {
        // Reads _isOn at the time of the click, unlike the two buttons above, whose target states
        // are fixed.
        _presses.Add(flip->OnClickAsObservable().Subscribe([this](const Platform::Unit&) { Press(!_isOn); }));
    }
}

void ToggleView::Press(bool newState) {
    // Set before emitting, so an observer that reads IsOn gets the new state.
    SetIsOn(newState);
    _switches.OnNext(newState);
}

template <class V>
void ToggleView::Fields(V& v) {
    v.Field("OnState", _onState).Field("OffState", _offState).Field("Switch", _switch).Field("IsOn", _isOn);
}

DOCKMERE_FIELDS(ToggleView);

} // namespace Brackwell::Dockmere::Ui

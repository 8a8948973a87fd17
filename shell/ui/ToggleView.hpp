// An on/off switch of the settings popup: the on-state button shows while on,
// the off-state button while off, and a third button flips it. Presses emit
// the new state; setting the state from code emits nothing.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/ui/Button.hpp"

namespace Brackwell::Dockmere::Ui {

class ToggleView : public Platform::ComponentBase<ToggleView> {
public:
    ToggleView() = default;
    // A copy has its own switch stream and binds its own buttons when it wakes.
    ToggleView(const ToggleView& other);

    void Awake() override;
    void OnDestroy() override;

    void SetIsOn(bool value);
    bool IsOn() const { return _isOn; }
    Platform::Observable<bool> OnSwitchAsObservable() const { return _switches; }

    template <class V>
    void Fields(V& v);

private:
    void BindButtons();
    void Press(bool newState);

    Platform::Handle<Platform::Button> _onState;
    Platform::Handle<Platform::Button> _offState;
    Platform::Handle<Platform::Button> _switch;
    bool _isOn = false;
    Platform::Subject<bool> _switches;
    Platform::CompositeDisposable _presses;
};

} // namespace Brackwell::Dockmere::Ui

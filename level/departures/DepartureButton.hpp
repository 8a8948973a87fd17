// The launch pad in front of the plane: a zone a character stands in, a fill
// image that shows how far the launch has come, and the root that shows or
// hides the pad.
// Content: "ButtonFill" (an Image), "CharacterTrigger" (a CharacterTrigger),
// "ShowHideRoot" (references, all required).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/ui/Image.hpp"
#include "shell/ui/ShowHideRoot.hpp"
#include "world/triggers/CharacterTrigger.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureButton : public Platform::ComponentBase<DepartureButton> {
public:
    void SetFillAmount(float amount);
    float FillAmount() const;
    // At least one character stands on the pad.
    bool HasTriggeringCharacter() const;
    void SetShowing(bool isShowing, bool animated);

    Gameplay::Triggers::CharacterTrigger* CharacterTrigger() const { return _characterTrigger.Get(); }

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::Image> _buttonFill;
    Platform::Handle<Gameplay::Triggers::CharacterTrigger> _characterTrigger;
    Platform::Handle<Ui::ShowHideRoot> _showHideRoot;
};

} // namespace Brackwell::Dockmere::Level::Departures

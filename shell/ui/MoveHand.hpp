// The tutorial hand shown over the screen at the start of a game, with a
// button laid over the whole screen: the gameplay flow watches the button's
// presses to end its start-of-game input block and remove the hand.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/ui/Button.hpp"

namespace Brackwell::Dockmere::Ui {

class MoveHand : public Platform::ComponentBase<MoveHand> {
public:
    Platform::Button* OverlayButton() const { return _overlayButton.Get(); }

    // Fires each time the overlay button is pressed down (not only clicked),
    // through a PointerDownTrigger on the button's object, added if missing.
    // Empty and complete when the button is gone.
    Platform::Observable<Platform::Unit> OnPointerDownAsObservable() const;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::Button> _overlayButton;
};

} // namespace Brackwell::Dockmere::Ui

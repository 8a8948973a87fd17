/*
 * Offers presses on the tutorial hand's overlay button as a stream, by way of a PointerDownTrigger
 * on the button's object.
 */
#include "shell/ui/MoveHand.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "shell/ui/PointerDownTrigger.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, MoveHand, "MoveHand");

Observable<Unit> MoveHand::OnPointerDownAsObservable() const {
    Button* button = _overlayButton.Get();
    if (!button) return Empty<Unit>();
    // Get-or-add makes repeated calls share one trigger, so a second subscriber does not put a
    // second press handler on the button.
    return button->GetGameObject().GetOrAddComponent<PointerDownTrigger>().OnPointerDownAsObservable();
}

template <class V>
void MoveHand::Fields(V& v) { v.Required("OverlayButton", _overlayButton); }

DOCKMERE_FIELDS(MoveHand);

} // namespace Brackwell::Dockmere::Ui

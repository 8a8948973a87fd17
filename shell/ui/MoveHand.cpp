#include "shell/ui/MoveHand.hpp"

#include "platform/core/CloneContext.hpp"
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
    return button->GetGameObject().GetOrAddComponent<PointerDownTrigger>().OnPointerDownAsObservable();
}

void MoveHand::ReadFields(FieldReader& reader) { reader.Required("_overlayButton", _overlayButton); }

void MoveHand::RemapHandles(CloneContext& context) { context.RemapInPlace(_overlayButton); }

} // namespace Brackwell::Dockmere::Ui

/*
 * Gates pointer clicks and clicks from code through one check of the button and the canvas groups
 * above it, then emits each accepted one on the click stream.
 */
#include "platform/ui/Button.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace Brackwell::Platform {

void Button::OnDestroy() { _clicks.OnCompleted(); }

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    _clicks.OnNext();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

} // namespace Brackwell::Platform

/*
 * Animates an element's scale on press and release. Awake stores the resting scale, and both
 * pointer handlers compute their target from it and not from the current scale, so quick repeated
 * presses do not add up.
 */
#include "shell/ui/ButtonTween.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/tween/Tweens.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, ButtonTween, "ButtonTween");

// A resting scale of 0.5 gives a pressed scale of 0.5 * 1.2 = 0.6.
void ButtonTween::Awake() { _localScaleBackup = GetGameObject().GetTransform().LocalScale(); }

void ButtonTween::OnPointerDown(const PointerEventData&) {
    Transform& transform = GetGameObject().GetTransform();
    // A release tween may still be running, and two tweens would write the same scale at once.
    Tweens::Kill(&transform);
    Tweens::Scale(transform, _localScaleBackup * PressedScale, PressDuration)
        ->SetEase(Ease::InQuad)
        .SetLink(GetGameObject());
}

void ButtonTween::OnPointerUp(const PointerEventData&) {
    Transform& transform = GetGameObject().GetTransform();
    // A release before PressDuration is over ends the press tween midway, and the return starts
    // from the scale reached by then.
    Tweens::Kill(&transform);
    Tweens::Scale(transform, _localScaleBackup, ReleaseDuration)->SetEase(Ease::OutQuad).SetLink(GetGameObject());
}

} // namespace Brackwell::Dockmere::Ui

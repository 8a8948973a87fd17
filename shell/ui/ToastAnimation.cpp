/*
 * Keeps an object active only for the length of its show animation. Awake deactivates it, Show
 * activates it and fires the trigger, and the animation's end event comes back through the
 * registry to deactivate it again and tell the shown stream.
 */
#include "shell/ui/ToastAnimation.hpp"

#include "platform/animation/AnimationEventRegistry.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Ui {

DOCKMERE_REGISTER(Component, ToastAnimation, "ToastAnimation");

ToastAnimation::ToastAnimation(const ToastAnimation& other)
    : Platform::ComponentBase<ToastAnimation>(other),
      Platform::IAnimationEventReceiver(other),
      _animator(other._animator) {}

void ToastAnimation::Awake() { GetGameObject().SetActive(false); }

void ToastAnimation::OnEnable() {
    // Puts the animator in its resting pose before the first frame draws it.
    if (auto* animator = _animator.Get(); animator && animator->Controller()) animator->Tick(0);
}

void ToastAnimation::OnDestroy() { _shownSubject.OnCompleted(); }

void ToastAnimation::RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) {
    registry.On("Animator_Internal_OnShown", [this] { Animator_Internal_OnShown(); });
}

void ToastAnimation::Show() {
    GetGameObject().SetActive(true);
    if (auto* animator = _animator.Get(); animator && animator->Controller()) animator->SetTrigger(ShowTrigger);
}

void ToastAnimation::Animator_Internal_OnShown() {
    // Deactivated before the stream is told, so an observer that calls Show again keeps its new
    // showing; in the other order this line would hide it at once.
    GetGameObject().SetActive(false);
    _shownSubject.OnNext(Platform::Unit{});
}

template <class V>
void ToastAnimation::Fields(V& v) { v.Field("Animator", _animator); }

DOCKMERE_FIELDS(ToastAnimation);

} // namespace Brackwell::Dockmere::Ui

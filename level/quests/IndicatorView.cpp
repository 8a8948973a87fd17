#include "level/quests/IndicatorView.hpp"

#include "platform/animation/AnimationEventRegistry.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Quests {

DOCKMERE_REGISTER(Component, IndicatorView, "IndicatorView");

template <class V>
void IndicatorView::Fields(V& v) {
    v.Field("Animator", _animator);
}

DOCKMERE_FIELDS(IndicatorView);

Platform::Observable<Platform::Unit> IndicatorView::HideAnimatedAsObservable() {
    if (!_hiding) {
        _hiding = true;
        if (auto* animator = _animator.Get(); animator && animator->IsActiveAndEnabled()) {
            animator->SetTrigger(HideTrigger);
        } else {
            Animator_Internal_OnHidden();
        }
    }
    return *_hidden;
}

void IndicatorView::Animator_Internal_OnHidden() {
    if (_done) return;
    _done = true;
    _hidden->OnNext(Platform::Unit{});
    _hidden->OnCompleted();
}

void IndicatorView::RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) {
    registry.On("Animator_Internal_OnHidden", [this] { Animator_Internal_OnHidden(); });
}

// Nobody waits for a pointer that is gone: whoever awaited its hide hears it
// end, so a caller never hangs on a destroyed pointer.
void IndicatorView::OnDestroy() {
    if (_hiding) Animator_Internal_OnHidden();
}

} // namespace Brackwell::Quests

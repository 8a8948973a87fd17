/*
 * Turns the hide clip's end event into an awaitable task through one completion source, which the
 * missing-animator path, the event and OnDestroy all try to complete, so the first of them decides
 * the outcome.
 */
#include "level/departures/DepartureAreaUpgradesScreenHideAnimation.hpp"

#include <utility>

#include "platform/animation/AnimationEventRegistry.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level::Departures {

DOCKMERE_REGISTER(Component, DepartureAreaUpgradesScreenHideAnimation, "DepartureAreaUpgradesScreenHideAnimation");

Platform::Task<> DepartureAreaUpgradesScreenHideAnimation::RunAsync(Platform::CancellationToken ct) {
    if (auto* animator = _animator.Get()) {
        animator->SetTrigger(HideTrigger);
    } else {
        // With no clip to raise the end event, the source has to be completed here, or the wait
        // below would last until the object is destroyed.
        _hidden.TrySetResult();
    }
    return Wait(_hidden, std::move(ct));
}

// Static, with its own copy of the source, so the suspended coroutine does not touch the component
// after it is destroyed.
Platform::Task<> DepartureAreaUpgradesScreenHideAnimation::Wait(Platform::CompletionSource<> hidden, Platform::CancellationToken ct) {
    co_await hidden.Wait(std::move(ct));
}

void DepartureAreaUpgradesScreenHideAnimation::Animator_Internal_OnHidden() { _hidden.TrySetResult(); }

void DepartureAreaUpgradesScreenHideAnimation::RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) {
    registry.On("Animator_Internal_OnHidden", [this] { Animator_Internal_OnHidden(); });
}

void DepartureAreaUpgradesScreenHideAnimation::OnDestroy() { _hidden.TrySetCanceled(); }

template <class V>
void DepartureAreaUpgradesScreenHideAnimation::Fields(V& v) {
    v.Field("Animator", _animator);
}

DOCKMERE_FIELDS(DepartureAreaUpgradesScreenHideAnimation);

} // namespace Brackwell::Dockmere::Level::Departures

/*
 * Translates calls into animator parameters, and animation events back into a stream of steps and
 * finished tasks. Flex and equip each keep one optional completion: Play opens or joins it, the
 * clip's end event takes it out and completes it, and OnDestroy takes it out and cancels it. An
 * empty optional means that nobody is waiting.
 */
#include "world/characters/CharacterAnimations.hpp"

#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Component, CharacterAnimations, "CharacterAnimations");

template <class V>
void CharacterAnimations::Fields(V& v) {
    v.Field("Animator", _animator).Field("LeftStepAnchor", _leftStepAnchor).Field("RightStepAnchor", _rightStepAnchor);
}

DOCKMERE_FIELDS(CharacterAnimations);

void CharacterAnimations::SetRunning(bool isRunning) {
    // Without an animator the call does nothing.
    if (auto* animator = _animator.Get()) animator->SetBool("IsRunning", isRunning);
}

void CharacterAnimations::SetHasStack(bool hasStack) {
    if (auto* animator = _animator.Get()) animator->SetBool("HasStack", hasStack);
}

Platform::Task<> CharacterAnimations::PlayFlexAsync(Platform::CancellationToken ct) {
    return Play(_flexCompletion, "Flex", std::move(ct));
}

Platform::Task<> CharacterAnimations::PlayEquipAsync(Platform::CancellationToken ct) {
    return Play(_equipCompletion, "Equip", std::move(ct));
}

Platform::Task<> CharacterAnimations::Play(std::optional<Platform::CompletionSource<>>& pending, const char* trigger,
                                           Platform::CancellationToken ct) {
    // Stored before the trigger is set, so an end event finds it. Two flex calls before the end
    // set the trigger twice but share one completion, and one event ends both.
    if (!pending) pending.emplace();
    if (auto* animator = _animator.Get()) animator->SetTrigger(trigger);
    return Await(*pending, std::move(ct));
}

// Static, with the source taken by value: the suspended coroutine then refers neither to the body
// nor to the optional, which is emptied before the waiters resume.
Platform::Task<> CharacterAnimations::Await(Platform::CompletionSource<> source, Platform::CancellationToken ct) {
    co_await source.Wait(ct);
}

std::optional<Platform::CompletionSource<>> CharacterAnimations::Take(std::optional<Platform::CompletionSource<>>& pending) {
    // Taken out first: a waiter resumed by the completion may start the next call.
    std::optional<Platform::CompletionSource<>> source = std::move(pending);
    // A moved-from optional still holds a value; without the reset the next Play would join a
    // spent completion.
    pending.reset();
    return source;
}

void CharacterAnimations::Complete(std::optional<Platform::CompletionSource<>>& pending) {
    // An end event with no call waiting is ignored.
    if (auto source = Take(pending)) source->TrySetResult();
}

void CharacterAnimations::Cancel(std::optional<Platform::CompletionSource<>>& pending) {
    if (auto source = Take(pending)) source->TrySetCanceled();
}

void CharacterAnimations::OnDestroy() {
    _stepsSubject.OnCompleted();
    Cancel(_flexCompletion);
    Cancel(_equipCompletion);
}

void CharacterAnimations::EmitStep(const Platform::Handle<Platform::GameObject>& anchor) {
    const Platform::GameObject* foot = anchor.Get();
    // A missing anchor falls back to the body's own position, so the step is still emitted.
    _stepsSubject.OnNext(foot ? foot->GetTransform().Position() : GetTransform().Position());
}

void CharacterAnimations::RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) {
    // The names must match the events in the clips exactly. The handlers capture this, so they
    // must not be raised after the body is destroyed.
    registry.On("Animator_Internal_OnStepLeft", [this] { OnStepLeft(); });
    registry.On("Animator_Internal_OnStepRight", [this] { OnStepRight(); });
    registry.On("Animator_Internal_OnFlexCompleted", [this] { OnFlexCompleted(); });
    registry.On("Animator_Internal_OnEquipCompleted", [this] { OnEquipCompleted(); });
}

} // namespace Brackwell::Dockmere::Gameplay::Characters

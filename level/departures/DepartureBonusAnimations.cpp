/*
 * Turns animator clip events into awaitable steps and keeps a state that says which step may come
 * next. The show and the dissolve share one pending completion: a wait creates it or joins the one
 * already there, and the clip's end event removes and completes it. The waiting routine, not the
 * end event, then moves the state on to Idle or Dissolved. Opening has no task here; its progress
 * goes out through the item subject.
 */
#include "level/departures/DepartureBonusAnimations.hpp"

#include <string>

#include "platform/animation/AnimationEventRegistry.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, DepartureBonusAnimations, "DepartureBonusAnimations");

namespace {

constexpr std::string_view StateName(DepartureBonusAnimations::State state) {
    using S = DepartureBonusAnimations::State;
    switch (state) {
    case S::Hidden: return "Hidden";
    case S::Showing: return "Showing";
    case S::Idle: return "Idle";
    case S::Opening: return "Opening";
    case S::Dissolving: return "Dissolving";
    case S::Opened: return "Opened";
    case S::Dissolved: return "Dissolved";
    }
    return "?";
}

} // namespace

template <class V>
void DepartureBonusAnimations::Fields(V& v) {
    v.Required("Animator", _animator);
}

DOCKMERE_FIELDS(DepartureBonusAnimations);

// Names the object, the refused step and the current state: RunOpen on a hidden crate ends its
// message with "opening in state Hidden".
void DepartureBonusAnimations::Require(bool allowed, std::string_view what) const {
    if (allowed) return;
    throw InvalidOperation("DepartureBonusAnimations '" + GetGameObject().Name() + "': " + std::string(what) +
                           " in state " + std::string(StateName(_state)));
}

// Callers that arrive before the end event get copies of the same source, so one event releases
// them all.
CompletionSource<> DepartureBonusAnimations::PendingCompletion() {
    if (!_animationCompletionTcs) _animationCompletionTcs.emplace();
    return *_animationCompletionTcs;
}

// The source is forgotten before it completes: its waiters resume inside the
// completion and may start the next wait at once.
void DepartureBonusAnimations::CompleteAnimation() {
    // An end event that finds no source is dropped and not remembered, so a wait has to begin
    // before its clip ends.
    if (!_animationCompletionTcs) return;
    CompletionSource<> completion = *_animationCompletionTcs;
    _animationCompletionTcs.reset();
    completion.TrySetResult();
}

void DepartureBonusAnimations::SetTrigger(std::string_view name) {
    Animator* animator = _animator.Get();
    if (!animator) throw InvalidOperation("DepartureBonusAnimations '" + GetGameObject().Name() + "' has no animator");
    animator->SetTrigger(name);
}

Task<> DepartureBonusAnimations::WaitShowAsync(CancellationToken ct) {
    Require(_state == State::Hidden || _state == State::Showing, "waiting for the show");
    return WaitShowRoutine(Handle<DepartureBonusAnimations>(*this), PendingCompletion(), std::move(ct));
}

Task<> DepartureBonusAnimations::WaitShowRoutine(Handle<DepartureBonusAnimations> self, CompletionSource<> completion,
                                                 CancellationToken ct) {
    co_await completion.Wait(ct);
    // The component may be destroyed while the wait sleeps, so the state is written only if the
    // handle still resolves.
    if (DepartureBonusAnimations* animations = self.Get()) animations->_state = State::Idle;
}

void DepartureBonusAnimations::RunOpen() {
    Require(_state == State::Idle, "opening");
    _state = State::Opening;
    SetTrigger(OpenTrigger);
}

Task<> DepartureBonusAnimations::DissolveAsync(CancellationToken ct) {
    Require(_state == State::Idle || _state == State::Dissolving, "dissolving");
    // The source is taken before the trigger is set, so the end event has something to complete
    // however soon it comes.
    CompletionSource<> completion = PendingCompletion();
    // A joining call skips the trigger; setting it twice could leave a second dissolve queued in
    // the animator.
    if (_state != State::Dissolving) {
        _state = State::Dissolving;
        SetTrigger(DissolveTrigger);
    }
    return DissolveRoutine(Handle<DepartureBonusAnimations>(*this), std::move(completion), std::move(ct));
}

Task<> DepartureBonusAnimations::DissolveRoutine(Handle<DepartureBonusAnimations> self, CompletionSource<> completion,
                                                 CancellationToken ct) {
    co_await completion.Wait(ct);
    if (DepartureBonusAnimations* animations = self.Get()) animations->_state = State::Dissolved;
}

void DepartureBonusAnimations::Animator_Internal_OnShowed() { CompleteAnimation(); }

void DepartureBonusAnimations::Animator_Internal_OnDissolved() { CompleteAnimation(); }

void DepartureBonusAnimations::Animator_Internal_OnItemDissolved(int itemIndex) {
    Require(_state == State::Opening, "an item dissolved");
    // The state changes before the index is published, so subscribers to index 0 already see
    // Opened. With three items the events 2, 1, 0 find Opening each time, and a further event
    // would fail the check above.
    if (itemIndex == 0) _state = State::Opened;
    _itemHiddenSubject.OnNext(itemIndex);
}

void DepartureBonusAnimations::RegisterAnimationEvents(AnimationEventRegistry& registry) {
    registry.On("Animator_Internal_OnShowed", [this] { Animator_Internal_OnShowed(); });
    registry.On("Animator_Internal_OnDissolved", [this] { Animator_Internal_OnDissolved(); });
    registry.OnInt("Animator_Internal_OnItemDissolved", [this](int index) { Animator_Internal_OnItemDissolved(index); });
}

} // namespace Brackwell::Dockmere::Level::Departures

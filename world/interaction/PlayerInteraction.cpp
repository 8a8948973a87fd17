/*
 * Turns trigger reports into paired EnterInteract and ExitInteract calls and drives one
 * interaction at a time from Update. OnEntered adds entries to the list Update walks; OnExited and
 * OnDisable take them out. Start fills _running, and OnInteractionEnded or CancelRunning empties
 * it, whichever comes first. Entries and runs are found again by id, because calls into an
 * interactable can change both while a method here is still at work.
 */
#include "world/interaction/PlayerInteraction.hpp"

#include <algorithm>

#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tasks/Forget.hpp"
#include "world/triggers/TriggerReactiveExtensions.hpp"

namespace Brackwell::Brinewisp::Gameplay::Player {

using Interactables::IInteractable;
using Rx = Dockmere::Gameplay::Triggers::TriggerReactiveExtensions;

DOCKMERE_REGISTER(Component, PlayerInteraction, "PlayerInteraction");

template <class V>
void PlayerInteraction::Fields(V& v) {
    v.Required("Motion", _motion).Required("Trigger", _trigger).Field("InteractAgentType", _interactAgentType);
}

DOCKMERE_FIELDS(PlayerInteraction);

bool PlayerInteraction::IsMoving() const {
    const auto* motion = _motion.Get();
    // Without a motion the player counts as standing still.
    return motion && motion->IsMoving().Value();
}

// Also null when the running interactable is gone but Update has not yet cleared _running.
IInteractable* PlayerInteraction::Interactable() const { return _running ? _running->Interactable.Get() : nullptr; }

std::vector<IInteractable*> PlayerInteraction::EnteredInteractables() const {
    std::vector<IInteractable*> out;
    for (const auto& e : _entered) {
        if (auto* i = e.Interactable.Get()) out.push_back(i);
    }
    return out;
}

void PlayerInteraction::OnEnable() {
    auto* trigger = _trigger.Get();
    if (!trigger) return;
    _run = Rx::OnEnterAsObservable(*trigger, true).Subscribe([this](IInteractable* const& i) {
        if (i) OnEntered(*i);
    });
}

void PlayerInteraction::OnEntered(IInteractable& interactable) {
    const std::uint64_t id = ++_nextId;
    // Recorded before the enter step, so that a disable during that step still finds the entry and
    // runs its exit.
    _entered.push_back({id, Platform::Handle<IInteractable>(&interactable), {}});
    interactable.EnterInteract(*this);
    auto* trigger = _trigger.Get();
    // Gone inside the enter step: it counts as left at once.
    if (!trigger) {
        OnExited(id);
        return;
    }
    // Yields at once when the interactable is no longer inside.
    Platform::Disposable exit =
        Rx::OnSingleExitAsObservable(*trigger, interactable).Subscribe([this, id](IInteractable* const&) { OnExited(id); });
    // Looked up again by id: the exit may already have been reported while subscribing, which
    // removed the entry, and a nested enter may have moved it within the vector.
    auto it = std::find_if(_entered.begin(), _entered.end(), [id](const Entry& e) { return e.Id == id; });
    if (it != _entered.end()) it->Exit = std::move(exit);
}

void PlayerInteraction::OnExited(std::uint64_t entryId) {
    auto it = std::find_if(_entered.begin(), _entered.end(), [entryId](const Entry& e) { return e.Id == entryId; });
    // A second report for the same id stops here, so the exit step runs once per entry.
    if (it == _entered.end()) return;
    // Taken out of the list before any outside call, since those calls may change _entered and
    // invalidate the iterator.
    Entry entry = std::move(*it);
    _entered.erase(it);
    if (IsRunning(entry.Interactable)) CancelRunning();
    if (auto* i = entry.Interactable.Get()) i->ExitInteract(*this);
    entry.Exit.Dispose();
}

void PlayerInteraction::Update() {
    // The running interactable went away without an exit report: its
    // interaction can only be cancelled.
    if (_running && !_running->Interactable.IsAlive()) CancelRunning();

    // The steps below can enter or leave interactables, which would break a loop over _entered
    // itself. The copied ids show whether an entry is still present; one added during the pass
    // waits for the next frame.
    std::vector<std::pair<std::uint64_t, Platform::Handle<IInteractable>>> snapshot;
    snapshot.reserve(_entered.size());
    for (const auto& e : _entered) snapshot.emplace_back(e.Id, e.Interactable);
    for (const auto& [id, handle] : snapshot) {
        const bool stillEntered =
            std::any_of(_entered.begin(), _entered.end(), [id = id](const Entry& e) { return e.Id == id; });
        IInteractable* item = handle.Get();
        if (!stillEntered || !item) continue;
        // The cancel empties _running, so a later entry can start in this same pass: with A
        // running and B entered after it, walking cancels A and B may start if its CanInteract
        // accepts a moving agent.
        if (IsRunning(handle) && IsMoving() && !item->IsAgentMoveAllowed()) CancelRunning();
        if (!_running && item->CanInteract(*this)) Start(*item);
    }
}

void PlayerInteraction::Start(IInteractable& interactable) {
    // Busy covers an earlier interaction that failed and was not cancelled; the player stays idle
    // and may try another entry.
    if (interactable.IsBusy()) return;
    const std::uint64_t runId = ++_nextId;
    auto cts = std::make_unique<Platform::CancellationTokenSource>();
    Platform::CancellationToken token = cts->Token();
    // Set before InteractAsync, so that an exit or disable raised inside that call finds the run
    // and can cancel it.
    _running = Running{runId, Platform::Handle<IInteractable>(&interactable), std::move(cts)};
    Platform::Task<> interaction = interactable.InteractAsync(*this, token);
    Platform::Forget(Interact(Platform::Handle<PlayerInteraction>(this), runId, std::move(interaction)));
}

Platform::Task<> PlayerInteraction::Interact(Platform::Handle<PlayerInteraction> self, std::uint64_t runId,
                                             Platform::Task<> interaction) {
    // An error ends here and leaves the player marked as interacting.
    co_await interaction;
    if (auto* player = self.Get()) player->OnInteractionEnded(runId);
}

void PlayerInteraction::OnInteractionEnded(std::uint64_t runId) {
    // Entries and runs share one counter, so no id repeats. If run 2 was cancelled and run 3 has
    // started, the late end of run 2 does not match and leaves run 3 alone.
    if (!_running || _running->Id != runId) return;
    Running ended = std::move(*_running);
    _running.reset();
    ended.Cts->Dispose();
}

void PlayerInteraction::CancelRunning() {
    if (!_running) return;
    // Moved out before Cancel, so that code set off by the cancellation finds no current run and
    // cannot end it a second time. The local keeps the source alive until Dispose.
    Running cancelled = std::move(*_running);
    _running.reset();
    cancelled.Cts->Cancel();
    if (auto* i = cancelled.Interactable.Get()) i->CancelInteract(*this);
    cancelled.Cts->Dispose();
}

bool PlayerInteraction::IsRunning(const Platform::Handle<IInteractable>& interactable) const {
    // A running interactable that is gone matches nothing here; the check at the top of Update
    // clears that run.
    return _running && _running->Interactable.IsAlive() && _running->Interactable == interactable;
}

void PlayerInteraction::OnDisable() {
    // Ended first, so no new enter arrives while the list is being emptied.
    _run.Dispose();
    CancelRunning();
    // With the list already empty, an exit reported during these steps finds no entry and cannot
    // run the exit step twice.
    auto entered = std::move(_entered);
    _entered.clear();
    for (auto& e : entered) {
        e.Exit.Dispose();
        if (auto* i = e.Interactable.Get()) i->ExitInteract(*this);
    }
}

} // namespace Brackwell::Brinewisp::Gameplay::Player

// The base of every interactable: a world-object component (it shares its
// world object's blackboard T) that an allowed agent enters, interacts with
// in a cancellable step, may be interrupted in, and leaves. A concrete kind
// fills OnInteractAsync and, where it needs them, the enter, cancel and exit
// hooks and CanInteract:
//     class SpotInteractable : public ComponentBase<SpotInteractable, InteractableBase<SpotBlackboard>>
// Content: "AllowedAgents" (list of agent type names, e.g. ["Player"]; none
// by default, so an interactable serves nobody until told), "IsAgentMoveAllowed"
// (false: the agent must stand still to start, and walking cancels it).
//
// An interaction keeps the interactable busy from its start until it ends or
// is cancelled; an interaction that fails with an error keeps it busy until
// a cancel clears it, so a broken step does not restart every frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/tasks/Task.hpp"
#include "world/interaction/IInteractable.hpp"
#include "world/objects/WorldObjectComponentBase.hpp"

namespace Brackwell::Brinewisp::Gameplay::Interactables {

template <class T>
class InteractableBase : public ::Brackwell::Dockmere::Gameplay::World::WorldObjectComponentBase<T>,
                         public IInteractable {
    using Base = ::Brackwell::Dockmere::Gameplay::World::WorldObjectComponentBase<T>;

public:
    InteractableBase() = default;
    // A copy has the same settings, no agent and its own signal streams.
    InteractableBase(const InteractableBase& other)
        : Base(other), _allowedAgents(other._allowedAgents), _isAgentMoveAllowed(other._isAgentMoveAllowed) {}

    void EnterInteract(IInteractAgent& agent) final {
        OnEnterInteract(agent);
        _enterInteractSubject.OnNext();
    }

    // Marks the interactable busy with agent and runs OnInteractAsync. When it
    // completes, one interact signal follows and the interactable is free
    // again; a cancellation frees it without a signal and completes the task
    // normally; any other error ends the task with that error and leaves the
    // interactable busy.
    Platform::Task<> InteractAsync(IInteractAgent& agent, Platform::CancellationToken ct) final {
        _agent = Platform::Handle<IInteractAgent>(&agent);
        const std::uint64_t run = ++_runs;
        Platform::Task<> interaction = OnInteractAsync(agent, std::move(ct));
        return Finish(Platform::Handle<InteractableBase>(this), run, std::move(interaction));
    }

    void CancelInteract(IInteractAgent& agent) final {
        OnCancelInteract(agent);
        _agent = nullptr;
        // The cancelled run, should it end later, no longer frees a newer one.
        ++_runs;
    }

    void ExitInteract(IInteractAgent& agent) final { OnExitInteract(agent); }

    bool CanInteract(const IInteractAgent& agent) const override {
        return IsAgentAllowed(agent.GetInteractAgentType()) && (_isAgentMoveAllowed || !agent.IsMoving());
    }
    bool IsAgentAllowed(InteractAgentType type) const final {
        return std::find(_allowedAgents.begin(), _allowedAgents.end(), type) != _allowedAgents.end();
    }
    bool IsAgentMoveAllowed() const final { return _isAgentMoveAllowed; }
    // An agent that went away mid-interaction no longer holds the interactable.
    bool IsBusy() const final { return _agent.IsAlive(); }

    // One signal at each EnterInteract and at each interaction that completes.
    Platform::Observable<Platform::Unit> OnEnterInteractAsObservable() const { return _enterInteractSubject.AsObservable(); }
    Platform::Observable<Platform::Unit> OnInteractAsObservable() const { return _interactSubject.AsObservable(); }

    // Ends both signal streams; a kind that overrides it calls this one.
    void OnDestroy() override {
        _enterInteractSubject.OnCompleted();
        _interactSubject.OnCompleted();
    }

    template <class V>
    void Fields(V& v) {
        v.Field("AllowedAgents", _allowedAgents).Field("IsAgentMoveAllowed", _isAgentMoveAllowed);
    }

protected:
    virtual void OnEnterInteract(IInteractAgent& agent) {}
    // The piece of work; it should end with OperationCanceled when ct is cancelled.
    virtual Platform::Task<> OnInteractAsync(IInteractAgent& agent, Platform::CancellationToken ct) = 0;
    virtual void OnCancelInteract(IInteractAgent& agent) {}
    virtual void OnExitInteract(IInteractAgent& agent) {}

private:
    // Static, holding the interactable by handle: it may be destroyed while
    // the interaction is suspended.
    static Platform::Task<> Finish(Platform::Handle<InteractableBase> self, std::uint64_t run,
                                   Platform::Task<> interaction) {
        bool cancelled = false;
        try {
            co_await interaction;
        } catch (const Platform::OperationCanceled&) {
            cancelled = true;
        }
        InteractableBase* base = self.Get();
        if (!base || base->_runs != run) co_return;
        if (!cancelled) base->_interactSubject.OnNext();
        // The signal's observers may have cancelled or restarted it.
        if (base->_runs == run) base->_agent = nullptr;
    }

    std::vector<InteractAgentType> _allowedAgents;
    bool _isAgentMoveAllowed = false;

    Platform::Handle<IInteractAgent> _agent;
    std::uint64_t _runs = 0;
    Platform::Subject<Platform::Unit> _enterInteractSubject;
    Platform::Subject<Platform::Unit> _interactSubject;
};

} // namespace Brackwell::Brinewisp::Gameplay::Interactables

// A place that does a piece of work while an agent stands in it: entered,
// interacted with in a cancellable step, maybe interrupted, and left.
// Implemented by scene components (InteractableBase), which the player's
// InteractableTrigger finds on the collider's own object.
#pragma once

#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"
#include "world/interaction/IInteractAgent.hpp"

namespace Brackwell::Brinewisp::Gameplay::Interactables {

class IInteractable {
public:
    virtual ~IInteractable() = default;

    virtual void EnterInteract(IInteractAgent& agent) = 0;
    // One interaction; a cancellation through ct ends it quietly.
    virtual Platform::Task<> InteractAsync(IInteractAgent& agent, Platform::CancellationToken ct) = 0;
    virtual void CancelInteract(IInteractAgent& agent) = 0;
    virtual void ExitInteract(IInteractAgent& agent) = 0;
    virtual bool CanInteract(const IInteractAgent& agent) const = 0;
    virtual bool IsAgentAllowed(InteractAgentType type) const = 0;
    // May the agent keep interacting while it walks.
    virtual bool IsAgentMoveAllowed() const = 0;
    // An interaction is running (or ended in an error no cancel has cleared yet).
    virtual bool IsBusy() const = 0;
};

} // namespace Brackwell::Brinewisp::Gameplay::Interactables

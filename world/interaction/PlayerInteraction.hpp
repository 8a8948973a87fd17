// The player's side of interactables: every interactable entering the
// player's InteractableTrigger is entered (those already inside first when
// the component is enabled); each frame, while the player is idle, the first
// entered interactable that lets the player interact now starts one
// interaction, run without awaiting; when it ends the next may start on the
// following frame. At most one interaction runs, and it has its own
// cancellation source: walking while the running interactable forbids moving
// cancels it (its own cancel step), and leaving the running interactable's
// zone cancels it before that interactable's exit step. Leaving another zone
// only exits that one. Disabling the component cancels the running
// interaction and exits every entered interactable, so enters and exits stay
// paired when it is enabled again.
//
// An interaction that fails with an error (reported by the task library)
// keeps the player marked as interacting with it until a cancel clears it.
// Content: "Motion", "Trigger" ({"ref": ...}, required), "InteractAgentType"
// ("Player").
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/tasks/Task.hpp"
#include "world/interaction/IInteractAgent.hpp"
#include "world/interaction/IInteractable.hpp"
#include "world/interaction/InteractableTrigger.hpp"
#include "world/player/PlayerMotion.hpp"

namespace Brackwell::Brinewisp::Gameplay::Player {

class PlayerInteraction : public Platform::ComponentBase<PlayerInteraction>, public Interactables::IInteractAgent {
public:
    PlayerInteraction() = default;
    // A copy has the same parts and nothing entered or running.
    PlayerInteraction(const PlayerInteraction& other)
        : ComponentBase(other), _motion(other._motion), _interactAgentType(other._interactAgentType),
          _trigger(other._trigger) {}

    Interactables::InteractAgentType GetInteractAgentType() const override { return _interactAgentType; }
    // The player's motion reported input at its last physics step.
    bool IsMoving() const override;
    // The player's own transform.
    Platform::Transform& ConsumablesOutAnchor() const override { return GetTransform(); }

    // The interactable being interacted with now; null while idle.
    Interactables::IInteractable* Interactable() const;
    // The interactables entered and not yet left, in entry order.
    std::vector<Interactables::IInteractable*> EnteredInteractables() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <class V>
    void Fields(V& v);

private:
    struct Entry {
        std::uint64_t Id = 0;
        Platform::Handle<Interactables::IInteractable> Interactable;
        Platform::Disposable Exit;
    };
    struct Running {
        std::uint64_t Id = 0;
        Platform::Handle<Interactables::IInteractable> Interactable;
        std::unique_ptr<Platform::CancellationTokenSource> Cts;
    };

    void OnEntered(Interactables::IInteractable& interactable);
    void OnExited(std::uint64_t entryId);
    void Start(Interactables::IInteractable& interactable);
    void CancelRunning();
    void OnInteractionEnded(std::uint64_t runId);
    bool IsRunning(const Platform::Handle<Interactables::IInteractable>& interactable) const;
    static Platform::Task<> Interact(Platform::Handle<PlayerInteraction> self, std::uint64_t runId,
                                     Platform::Task<> interaction);

    Platform::Handle<Dockmere::Gameplay::Player::PlayerMotion> _motion;
    Interactables::InteractAgentType _interactAgentType = Interactables::InteractAgentType::Player;
    Platform::Handle<Dockmere::Gameplay::Triggers::InteractableTrigger> _trigger;

    std::vector<Entry> _entered;
    std::optional<Running> _running;
    Platform::Disposable _run;
    std::uint64_t _nextId = 0;
};

} // namespace Brackwell::Brinewisp::Gameplay::Player

// How assistant tasks walk their character: a walk sets the agent going at
// the character's current speed with the running animation on; stopping
// halts both. A destination counts as reached with no distance left.
#pragma once

#include "foundation/extensions/NavMeshAgentExtension.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/characters/CharacterView.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

class AssistantMotion {
public:
    static void StartMoving(Platform::NavMeshAgent& agent, const Characters::CharacterBase& character,
                            Characters::CharacterView& view, const Platform::Vector3& point) {
        agent.SetIsStopped(false);
        agent.SetUpdateRotation(true);
        agent.SetSpeed(character.GetDesiredMoveSpeed());
        agent.SetDestination(point);
        view.Animations().SetRunning(true);
    }

    static void Stop(Platform::NavMeshAgent& agent, Characters::CharacterView& view) {
        agent.SetIsStopped(true);
        view.Animations().SetRunning(false);
    }

    static bool HasArrived(const Platform::NavMeshAgent& agent) {
        return ::Brackwell::Utils::Extensions::IsDestinationReached(agent, 0.0f);
    }

    // The end of a walk: animation off, agent stopped without a path and no
    // longer turning by itself, the character facing as the target does.
    static void EndWalk(Platform::NavMeshAgent& agent, Characters::CharacterView& view, Platform::GameObject& character,
                        const Platform::GameObject* target) {
        view.Animations().SetRunning(false);
        agent.SetIsStopped(true);
        agent.ResetPath();
        agent.SetUpdateRotation(false);
        if (target) character.GetTransform().SetRotation(target->GetTransform().Rotation());
    }
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants

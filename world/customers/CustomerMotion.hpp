// How passenger tasks walk their character: starting a walk sets the agent
// going at the character's desired speed (read once, then) with the running
// animation on; stopping halts the agent and the animation. The destination
// counts as reached with no distance left on a complete path.
#pragma once

#include "foundation/extensions/NavMeshAgentExtension.hpp"
#include "platform/core/Math.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/characters/CharacterView.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CustomerMotion {
public:
    static void StartMoving(Platform::NavMeshAgent& agent, const CharacterBase& character, CharacterView& view,
                            const Platform::Vector3& point) {
        agent.SetIsStopped(false);
        agent.SetUpdateRotation(true);
        agent.SetSpeed(character.GetDesiredMoveSpeed());
        agent.SetDestination(point);
        view.Animations().SetRunning(true);
    }

    static void Stop(Platform::NavMeshAgent& agent, CharacterView& view) {
        agent.SetIsStopped(true);
        view.Animations().SetRunning(false);
    }

    static bool HasArrived(const Platform::NavMeshAgent& agent) {
        return ::Brackwell::Utils::Extensions::IsDestinationReached(agent, 0.0f);
    }
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

// The destination-reached test the game's move tasks use on a navigation agent.
#pragma once

#include <cmath>

#include "platform/navigation/NavMeshAgent.hpp"

namespace Brackwell::Utils::Extensions {

// False while a path is being computed or the remaining distance is infinite;
// otherwise true when the path is complete and the remaining distance is at
// most the threshold.
inline bool IsDestinationReached(const Platform::NavMeshAgent& agent, float remainingDistanceThreshold) {
    if (agent.PathPending()) return false;
    const float remaining = agent.RemainingDistance();
    if (std::isinf(remaining)) return false;
    return agent.PathStatus() == Platform::NavMeshPathStatus::Complete && remaining <= remainingDistanceThreshold;
}

} // namespace Brackwell::Utils::Extensions

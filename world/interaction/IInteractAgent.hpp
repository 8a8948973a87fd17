// The side that walks into interactables and interacts with them (the
// player). Implemented by a scene component, so interactables can hold it
// by a liveness handle.
#pragma once

#include "world/interaction/InteractAgentType.hpp"

namespace Brackwell::Platform {
class Transform;
}

namespace Brackwell::Brinewisp::Gameplay::Interactables {

class IInteractAgent {
public:
    virtual ~IInteractAgent() = default;

    virtual InteractAgentType GetInteractAgentType() const = 0;
    // Whether the agent is walking now.
    virtual bool IsMoving() const = 0;
    // Where goods taken from the agent start their flight.
    virtual Platform::Transform& ConsumablesOutAnchor() const = 0;
};

} // namespace Brackwell::Brinewisp::Gameplay::Interactables

// A gate assistant's blackboard: the desk it walks to, set by its generator
// when it is spawned.
#pragma once

#include <optional>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "world/ai/BlackboardBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

struct GateTarget {
    Platform::Handle<Platform::GameObject> Target;
};

class GateAssistantBlackboard : public Platform::ComponentBase<GateAssistantBlackboard, Ai::BlackboardBase> {
public:
    GateAssistantBlackboard() = default;
    GateAssistantBlackboard(const GateAssistantBlackboard& other)
        : Platform::ComponentBase<GateAssistantBlackboard, Ai::BlackboardBase>(other) {}
    GateAssistantBlackboard& operator=(const GateAssistantBlackboard&) = delete;

    std::optional<GateTarget> Gate;
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants

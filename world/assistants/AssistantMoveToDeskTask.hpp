// Walks the gate assistant to its desk and succeeds there.
#pragma once

#include <optional>

#include "platform/bt/BtTaskBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "world/ai/CustomerTaskBase.hpp"
#include "world/assistants/GateAssistantBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

// Works in two phases told apart by _hasTarget: looking for the desk, then walking to it.
class AssistantMoveToDeskTask : public Platform::BtTaskBase<AssistantMoveToDeskTask, Ai::CustomerTaskBase<GateAssistantBlackboard>> {
public:
    AssistantMoveToDeskTask() = default;
    // Copies the base only, so a copy starts without a desk.
    AssistantMoveToDeskTask(const AssistantMoveToDeskTask& other) : BtTaskBase(other) {}

    Platform::TaskStatus OnUpdate() override;

protected:
    void OnAfterStart() override;
    void OnBeforeEnd() override;

private:
    Platform::Handle<Platform::GameObject> _target;
    // Kept apart from _target, so a desk that disappears during the walk does not start a new
    // search.
    bool _hasTarget = false;
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants

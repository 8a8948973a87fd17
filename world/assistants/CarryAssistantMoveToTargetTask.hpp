// Walks the carry assistant to the place on its blackboard, at its current
// speed (re-read while walking, so a bought speed applies at once); fails
// when there is no place to walk to.
#pragma once

#include <optional>

#include "platform/bt/BtTaskBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "world/ai/CustomerTaskBase.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

class CarryAssistantMoveToTargetTask : public Platform::BtTaskBase<CarryAssistantMoveToTargetTask, Ai::CustomerTaskBase<CarryAssistantBlackboard>> {
public:
    CarryAssistantMoveToTargetTask() = default;
    CarryAssistantMoveToTargetTask(const CarryAssistantMoveToTargetTask& other) : BtTaskBase(other) {}

    Platform::TaskStatus OnUpdate() override;

protected:
    void OnAfterStart() override;
    void OnBeforeEnd() override;

private:
    Platform::Handle<Platform::GameObject> _target;
    bool _hasTarget = false;
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants

// Takes a free standing place in the area's loading zone; while all are
// taken it waits, so the walk that follows always has a place.
#pragma once

#include <optional>

#include "platform/bt/BtTaskBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "world/ai/CustomerTaskBase.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

class CarryAssistantChooseGateTargetTask : public Platform::BtTaskBase<CarryAssistantChooseGateTargetTask, Ai::CustomerTaskBase<CarryAssistantBlackboard>> {
public:
    CarryAssistantChooseGateTargetTask() = default;
    CarryAssistantChooseGateTargetTask(const CarryAssistantChooseGateTargetTask& other) : BtTaskBase(other) {}

    Platform::TaskStatus OnUpdate() override;

protected:
    void OnAfterStart() override;
    void OnBeforeEnd() override;

};

} // namespace Brackwell::Dockmere::Gameplay::Assistants

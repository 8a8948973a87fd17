// Chooses the carry assistant's next order and a free standing place at the
// sender holding most of it; runs until it has both (the order stays written
// while it waits, so fellow assistants see it).
#pragma once

#include <optional>

#include "platform/bt/BtTaskBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "world/ai/CustomerTaskBase.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

class CarryAssistantChooseProductTargetTask : public Platform::BtTaskBase<CarryAssistantChooseProductTargetTask, Ai::CustomerTaskBase<CarryAssistantBlackboard>> {
public:
    CarryAssistantChooseProductTargetTask() = default;
    CarryAssistantChooseProductTargetTask(const CarryAssistantChooseProductTargetTask& other) : BtTaskBase(other) {}

    Platform::TaskStatus OnUpdate() override;

protected:
    void OnAfterStart() override;
    void OnBeforeEnd() override;

};

} // namespace Brackwell::Dockmere::Gameplay::Assistants

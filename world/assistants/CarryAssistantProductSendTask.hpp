// Waits in the loading zone while the area loads the assistant's goods; once
// the flight needs no more of the product (or it left the flight's
// conditions) the rest goes to product recycling. Ends the order and frees
// the standing place.
#pragma once

#include <optional>

#include "platform/bt/BtTaskBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "world/ai/CustomerTaskBase.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

class CarryAssistantProductSendTask : public Platform::BtTaskBase<CarryAssistantProductSendTask, Ai::CustomerTaskBase<CarryAssistantBlackboard>> {
public:
    CarryAssistantProductSendTask() = default;
    CarryAssistantProductSendTask(const CarryAssistantProductSendTask& other) : BtTaskBase(other) {}

    Platform::TaskStatus OnUpdate() override;

protected:
    void OnAfterStart() override;
    void OnBeforeEnd() override;

};

} // namespace Brackwell::Dockmere::Gameplay::Assistants

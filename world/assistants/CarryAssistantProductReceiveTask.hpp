// Waits at the sender while it fills the assistant's stack: done when the
// stack is full, holds the order's amount, or holds what the flight still
// lacks beyond what fellow assistants already carry, or when the product is
// no longer one the flight needs. When this sender has none of the product
// while another sender has some, it ends too: with what it holds delivered
// (success), or empty-handed as a failed round, so the next round picks the
// fuller sender. Frees the standing place when it ends.
#pragma once

#include <optional>

#include "platform/bt/BtTaskBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "world/ai/CustomerTaskBase.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

class CarryAssistantProductReceiveTask : public Platform::BtTaskBase<CarryAssistantProductReceiveTask, Ai::CustomerTaskBase<CarryAssistantBlackboard>> {
public:
    CarryAssistantProductReceiveTask() = default;
    CarryAssistantProductReceiveTask(const CarryAssistantProductReceiveTask& other) : BtTaskBase(other) {}

    Platform::TaskStatus OnUpdate() override;

protected:
    void OnAfterStart() override;
    void OnBeforeEnd() override;

};

} // namespace Brackwell::Dockmere::Gameplay::Assistants

// Sets the passenger's next target: its area's gate queue. Fails when the passenger's
// blackboard has none to give (no counter or area, or one without it).
#pragma once

#include "platform/bt/BtTaskBase.hpp"
#include "world/ai/CustomerTaskBase.hpp"
#include "world/customers/CustomerBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class PrepareGateMoveTask : public Platform::BtTaskBase<PrepareGateMoveTask, Ai::CustomerTaskBase<CustomerBlackboard>> {
public:
    Platform::TaskStatus OnUpdate() override;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

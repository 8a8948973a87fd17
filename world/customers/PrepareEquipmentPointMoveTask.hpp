// Sets the passenger's next target: the queue of its area's equipment point. Fails when the passenger's
// blackboard has none to give (no counter or area, or one without it).
#pragma once

#include "platform/bt/BtTaskBase.hpp"
#include "world/ai/CustomerTaskBase.hpp"
#include "world/customers/CustomerBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class PrepareEquipmentPointMoveTask : public Platform::BtTaskBase<PrepareEquipmentPointMoveTask, Ai::CustomerTaskBase<CustomerBlackboard>> {
public:
    Platform::TaskStatus OnUpdate() override;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

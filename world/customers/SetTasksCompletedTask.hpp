// The route's last step: marks the passenger's blackboard done, on which its
// generator takes the passenger back to its pool.
#pragma once

#include "platform/bt/BtTaskBase.hpp"
#include "world/ai/CustomerTaskBase.hpp"
#include "world/customers/CustomerBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class SetTasksCompletedTask : public Platform::BtTaskBase<SetTasksCompletedTask, Ai::CustomerTaskBase<CustomerBlackboard>> {
public:
    Platform::TaskStatus OnUpdate() override;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

// Walks the passenger to the blackboard's move anchor; succeeds on arrival.
// Fails when the blackboard holds no anchor.
#pragma once

#include "platform/bt/BtTaskBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "world/ai/CustomerTaskBase.hpp"
#include "world/customers/CustomerBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class MoveToTargetAnchorTask : public Platform::BtTaskBase<MoveToTargetAnchorTask, Ai::CustomerTaskBase<CustomerBlackboard>> {
public:
    MoveToTargetAnchorTask() = default;
    MoveToTargetAnchorTask(const MoveToTargetAnchorTask& other) : BtTaskBase(other) {}

    Platform::TaskStatus OnUpdate() override;

protected:
    void OnAfterStart() override;
    void OnBeforeEnd() override;

private:
    Platform::Handle<Platform::GameObject> _targetAnchor;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

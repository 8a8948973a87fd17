// Runs its child until it succeeds: after a Failure the child ends and is
// started again at the next tick, never twice in one tick. Content type
// "UntilSuccess".
#pragma once

#include "platform/bt/BtDecorator.hpp"
#include "platform/bt/BtTaskBase.hpp"

namespace Brackwell::Platform {

class BtUntilSuccess : public BtTaskBase<BtUntilSuccess, BtDecorator> {
public:
    TaskStatus OnUpdate() override;
};

} // namespace Brackwell::Platform

// Runs its child forever: whenever the child completes (either way) it ends,
// and the next round starts at the next tick, so a round that completes at
// once cannot spin within one frame. Content type "Repeat".
#pragma once

#include "platform/bt/BtDecorator.hpp"
#include "platform/bt/BtTaskBase.hpp"

namespace Brackwell::Platform {

class BtRepeat : public BtTaskBase<BtRepeat, BtDecorator> {
public:
    TaskStatus OnUpdate() override;
};

} // namespace Brackwell::Platform

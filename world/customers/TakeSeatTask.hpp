// The passenger at the plane takes its reserved seat and hands its equipment
// back: what it wears goes back to the pool under the id it was fitted with.
// Worn equipment without a recorded id (or without a pool to take it) cannot
// go back and is destroyed instead; a passenger wearing nothing returns nothing.
#pragma once

#include "platform/bt/BtTaskBase.hpp"
#include "world/ai/CustomerTaskBase.hpp"
#include "world/customers/CustomerBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class TakeSeatTask : public Platform::BtTaskBase<TakeSeatTask, Ai::CustomerTaskBase<CustomerBlackboard>> {
public:
    Platform::TaskStatus OnUpdate() override;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

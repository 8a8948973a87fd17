// The passenger at the head of an equipment point's queue waits until the
// point lets it through (an officer stands in the point's zone), then plays
// its equip animation; the equipment is put on 0.5 s after the animation
// starts, on the passenger's own time (CustomerEquipment). Succeeds when the
// animation ends; on its end the passenger's queue place is released.
#pragma once

#include <memory>

#include "platform/bt/BtTaskBase.hpp"
#include "platform/core/CancellationToken.hpp"
#include "world/ai/CustomerTaskBase.hpp"
#include "world/customers/CustomerBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class ServeSelfAtEquipmentPointTask
    : public Platform::BtTaskBase<ServeSelfAtEquipmentPointTask, Ai::CustomerTaskBase<CustomerBlackboard>> {
public:
    enum class State { WaitingForEquipPermission = 0, AnimatingEquip = 1, EquipAnimationCompleted = 2 };

    ServeSelfAtEquipmentPointTask() = default;
    ServeSelfAtEquipmentPointTask(const ServeSelfAtEquipmentPointTask& other) : BtTaskBase(other) {}

    Platform::TaskStatus OnUpdate() override;

    State CurrentState() const { return *_state; }

protected:
    void OnAfterStart() override;
    void OnBeforeEnd() override;

private:
    // Shared with the running animation, which moves it on when it ends.
    std::shared_ptr<State> _state = std::make_shared<State>(State::WaitingForEquipPermission);
    std::unique_ptr<Platform::CancellationTokenSource> _animationCts;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

// Fits a passenger with equipment at the equipment point: 0.5 s of game time
// after the equip animation starts, the blackboard records the equipment id
// and an item popped (active) from the blackboard's pool is worn in the
// view's slot. The wait belongs to the passenger, not to the task that
// started it: it runs on after the task ends (the animation may end first)
// and is cancelled when the passenger object is destroyed. When the
// blackboard has no pool by then (the passenger was reset), nothing is taken.
#pragma once

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Handle.hpp"
#include "platform/tasks/Task.hpp"
#include "world/characters/CharacterView.hpp"
#include "world/customers/CustomerBlackboard.hpp"
#include "shell/settings/EquipmentId.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CustomerEquipment {
public:
    static constexpr double EquipDelaySeconds = 0.5;

    // `passengerLifetime` is the passenger object's destroy token.
    static Platform::Task<> AddEquipmentAsync(Platform::Handle<CustomerBlackboard> blackboard,
                                              Platform::Handle<CharacterView> view, Env::EquipmentIdRef id,
                                              Platform::CancellationToken passengerLifetime);
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

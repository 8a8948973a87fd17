/*
 * Waits first and resolves the handles only afterwards, because the passenger's parts may go
 * during the delay.
 */
#include "world/customers/CustomerEquipment.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/tasks/Waits.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

// The arguments are taken by value so that the coroutine keeps its own copies across the wait.
Platform::Task<> CustomerEquipment::AddEquipmentAsync(Platform::Handle<CustomerBlackboard> blackboard,
                                                      Platform::Handle<CharacterView> view, Env::EquipmentIdRef id,
                                                      Platform::CancellationToken passengerLifetime) {
    co_await Platform::Delay(EquipDelaySeconds, passengerLifetime);
    CustomerBlackboard* board = blackboard.Get();
    CharacterView* wearer = view.Get();
    if (!board || !wearer || !id) co_return;
    Env::EquipmentPool* pool = board->EquipmentPool.Get();
    if (!pool) co_return;
    // The id is recorded before the item is popped and worn.
    board->EquipmentId = id;
    Platform::GameObject& item = pool->Get(id).Pop(true);
    wearer->AddEquipment(item);
}

} // namespace Brackwell::Dockmere::Gameplay::Characters

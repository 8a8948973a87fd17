/*
 * Points the blackboard's QueueTarget at the queue of the passenger's service counter.
 */
#include "world/customers/PrepareProductExchangerMoveTask.hpp"

#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Record<Platform::BtTask>, PrepareProductExchangerMoveTask, "PrepareProductExchangerMoveTask");

Platform::TaskStatus PrepareProductExchangerMoveTask::OnUpdate() {
    CustomerBlackboard& board = Blackboard();
    // Queue() returns a reference, so only the counter itself needs a check; without one the
    // previous target is cleared.
    board.QueueTarget = board.ProductExchangerTarget ? Platform::Handle<::Brackwell::Utils::Queue::ICharacterQueue>(board.ProductExchangerTarget->Queue()) : nullptr;
    return board.QueueTarget ? Platform::TaskStatus::Success : Platform::TaskStatus::Failure;
}

} // namespace Brackwell::Dockmere::Gameplay::Characters

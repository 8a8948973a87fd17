/*
 * Points the blackboard's QueueTarget at the area's gate queue, the handle through which
 * ServeSelfAtGateTask releases its place when it ends.
 */
#include "world/customers/PrepareGateMoveTask.hpp"

#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Record<Platform::BtTask>, PrepareGateMoveTask, "PrepareGateMoveTask");

Platform::TaskStatus PrepareGateMoveTask::OnUpdate() {
    CustomerBlackboard& board = Blackboard();
    // A missing area also overwrites the target, so the previous queue is not kept.
    board.QueueTarget = board.DepartureAreaTarget ? Platform::Handle<::Brackwell::Utils::Queue::ICharacterQueue>(board.DepartureAreaTarget->GateQueue()) : nullptr;
    return board.QueueTarget ? Platform::TaskStatus::Success : Platform::TaskStatus::Failure;
}

} // namespace Brackwell::Dockmere::Gameplay::Characters

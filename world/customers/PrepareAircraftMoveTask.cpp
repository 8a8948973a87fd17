/*
 * Copies the departure area's aircraft anchor into the blackboard's MoveTargetAnchor, where
 * MoveToTargetAnchorTask picks it up.
 */
#include "world/customers/PrepareAircraftMoveTask.hpp"

#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Record<Platform::BtTask>, PrepareAircraftMoveTask, "PrepareAircraftMoveTask");

Platform::TaskStatus PrepareAircraftMoveTask::OnUpdate() {
    CustomerBlackboard& board = Blackboard();
    // Assigned on failure too, so an anchor from an earlier step is not left behind.
    board.MoveTargetAnchor = board.DepartureAreaTarget ? Platform::Handle<Platform::GameObject>(board.DepartureAreaTarget->CustomerAircraftAnchor()) : nullptr;
    return board.MoveTargetAnchor ? Platform::TaskStatus::Success : Platform::TaskStatus::Failure;
}

} // namespace Brackwell::Dockmere::Gameplay::Characters

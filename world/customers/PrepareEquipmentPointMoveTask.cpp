/*
 * Points the blackboard's QueueTarget at the queue of the area's equipment point, the handle
 * through which ServeSelfAtEquipmentPointTask later gives up its place.
 */
#include "world/customers/PrepareEquipmentPointMoveTask.hpp"

#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Record<Platform::BtTask>, PrepareEquipmentPointMoveTask, "PrepareEquipmentPointMoveTask");

Platform::TaskStatus PrepareEquipmentPointMoveTask::OnUpdate() {
    CustomerBlackboard& board = Blackboard();
    // The area and then its point are checked before the queue is asked for; a gap clears the old
    // target.
    board.QueueTarget = board.DepartureAreaTarget && board.DepartureAreaTarget->EquipmentPoint() ? Platform::Handle<::Brackwell::Utils::Queue::ICharacterQueue>(board.DepartureAreaTarget->EquipmentPoint()->CharacterQueue()) : nullptr;
    return board.QueueTarget ? Platform::TaskStatus::Success : Platform::TaskStatus::Failure;
}

} // namespace Brackwell::Dockmere::Gameplay::Characters

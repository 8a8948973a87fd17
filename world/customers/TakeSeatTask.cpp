/*
 * Finishes in one update, seat first and equipment second. Without a departure area it fails
 * before touching either, so the passenger keeps what it wears.
 */
#include "world/customers/TakeSeatTask.hpp"

#include "platform/core/Engine.hpp"
#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Record<Platform::BtTask>, TakeSeatTask, "TakeSeatTask");

Platform::TaskStatus TakeSeatTask::OnUpdate() {
    CustomerBlackboard& board = Blackboard();
    IDepartureAreaTarget* area = board.DepartureAreaTarget.Get();
    if (!area) return Platform::TaskStatus::Failure;
    area->TakeSeat();

    // The item is taken off the view before it is pushed to the pool or destroyed, so both
    // branches work on a detached object.
    Platform::GameObject* equipment = View().RemoveEquipment();
    Env::EquipmentPool* pool = board.EquipmentPool.Get();
    if (equipment && board.EquipmentId && pool) {
        pool->Get(board.EquipmentId).Push(*equipment);
    } else if (equipment) {
        equipment->GetEngine().Destroy(*equipment);
    }
    return Platform::TaskStatus::Success;
}

} // namespace Brackwell::Dockmere::Gameplay::Characters

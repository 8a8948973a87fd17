/*
 * Each update fills the blackboard's order first and then tries to occupy a place in the
 * blackboard's queue. Both steps must succeed in the same update; otherwise the whole attempt is
 * repeated at the next one.
 */
#include "world/assistants/CarryAssistantChooseProductTargetTask.hpp"

#include "platform/scene_io/RecordRegistry.hpp"
#include "world/assistants/AssistantMotion.hpp"
#include "world/assistants/CarryAssistantOrders.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

DOCKMERE_REGISTER(Record<Platform::BtTask>, CarryAssistantChooseProductTargetTask, "CarryAssistantChooseProductTargetTask");

void CarryAssistantChooseProductTargetTask::OnAfterStart() { AssistantMotion::Stop(Agent(), View()); }

Platform::TaskStatus CarryAssistantChooseProductTargetTask::OnUpdate() {
    CarryAssistantBlackboard& blackboard = Blackboard();
    // Comes before Queue is read, since the place has to belong to the order just chosen. The
    // order is weighed again on every retry, so it may change during the wait.
    if (!CarryAssistantOrders::FillProductOrder(blackboard)) return Platform::TaskStatus::Running;
    ::Brackwell::Utils::Queue::LooseQueue* queue = blackboard.Queue.Get();
    Platform::GameObject* place = queue ? queue->OccupyRandomPlace() : nullptr;
    if (!place) return Platform::TaskStatus::Running;
    blackboard.Target = Platform::Handle<Platform::GameObject>(*place);
    return Platform::TaskStatus::Success;
}

void CarryAssistantChooseProductTargetTask::OnBeforeEnd() {}

} // namespace Brackwell::Dockmere::Gameplay::Assistants

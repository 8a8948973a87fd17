/*
 * Points the blackboard at the loading queue of the assistant's area when the task starts, then
 * tries at each update to occupy a place in it. The place ends up in Target, where the walking
 * task picks it up.
 */
#include "world/assistants/CarryAssistantChooseGateTargetTask.hpp"

#include "platform/scene_io/RecordRegistry.hpp"
#include "world/assistants/AssistantMotion.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

DOCKMERE_REGISTER(Record<Platform::BtTask>, CarryAssistantChooseGateTargetTask, "CarryAssistantChooseGateTargetTask");

void CarryAssistantChooseGateTargetTask::OnAfterStart() {
    AssistantMotion::Stop(Agent(), View());
    CarryAssistantBlackboard& blackboard = Blackboard();
    // The old place is forgotten, not given back, so one still held has to go through FreeTarget
    // before this task starts.
    blackboard.Target = {};
    const IAssistantWorkplace* area = blackboard.DepartureAreaTarget.Get();
    ::Brackwell::Utils::Queue::LooseQueue* queue = area ? area->ProductLoadingQueue() : nullptr;
    // With no area or no loading queue the handle stays empty and OnUpdate keeps running.
    blackboard.Queue = queue ? Platform::Handle<::Brackwell::Utils::Queue::LooseQueue>(*queue)
                             : Platform::Handle<::Brackwell::Utils::Queue::LooseQueue>();
}

Platform::TaskStatus CarryAssistantChooseGateTargetTask::OnUpdate() {
    CarryAssistantBlackboard& blackboard = Blackboard();
    // Keeps a further update from occupying a second place.
    if (blackboard.Target) return Platform::TaskStatus::Success;
    // Every place taken: wait here until an assistant leaves the zone.
    ::Brackwell::Utils::Queue::LooseQueue* queue = blackboard.Queue.Get();
    Platform::GameObject* place = queue ? queue->OccupyRandomPlace() : nullptr;
    if (!place) return Platform::TaskStatus::Running;
    blackboard.Target = Platform::Handle<Platform::GameObject>(*place);
    return Platform::TaskStatus::Success;
}

void CarryAssistantChooseGateTargetTask::OnBeforeEnd() {}

} // namespace Brackwell::Dockmere::Gameplay::Assistants

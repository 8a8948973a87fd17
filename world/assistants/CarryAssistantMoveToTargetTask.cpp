/*
 * Takes the place from the blackboard at the first update, starts the walk, and then refreshes the
 * speed and tests for arrival at each later one. The place is read once per walk, so changing the
 * blackboard's Target midway does not redirect the assistant.
 */
#include "world/assistants/CarryAssistantMoveToTargetTask.hpp"

#include "platform/scene_io/RecordRegistry.hpp"
#include "world/assistants/AssistantMotion.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

DOCKMERE_REGISTER(Record<Platform::BtTask>, CarryAssistantMoveToTargetTask, "CarryAssistantMoveToTargetTask");

void CarryAssistantMoveToTargetTask::OnAfterStart() {
    AssistantMotion::Stop(Agent(), View());
    _target = {};
    _hasTarget = false;
    // Clears a Success left from an earlier walk, which would make OnUpdate return at once.
    Status = Platform::TaskStatus::Running;
}

Platform::TaskStatus CarryAssistantMoveToTargetTask::OnUpdate() {
    if (Status == Platform::TaskStatus::Success) return Status;
    Platform::NavMeshAgent& agent = Agent();
    if (!_hasTarget) {
        Platform::GameObject* target = Blackboard().Target.Get();
        // Nowhere to go: the choice before this walk gave no place.
        if (!target) return Platform::TaskStatus::Failure;
        _target = Platform::Handle<Platform::GameObject>(*target);
        _hasTarget = true;
        AssistantMotion::StartMoving(agent, Character(), View(), target->GetTransform().Position());
        return Platform::TaskStatus::Running;
    }
    // While the agent is stopped, neither the speed nor the arrival is looked at.
    if (agent.IsStopped()) return Platform::TaskStatus::Running;
    agent.SetSpeed(Character().GetDesiredMoveSpeed());
    return AssistantMotion::HasArrived(agent) ? Platform::TaskStatus::Success : Platform::TaskStatus::Running;
}

void CarryAssistantMoveToTargetTask::OnBeforeEnd() {
    // After a failed start _target is empty, so the character keeps its rotation.
    AssistantMotion::EndWalk(Agent(), View(), Owner(), _target.Get());
}

} // namespace Brackwell::Dockmere::Gameplay::Assistants

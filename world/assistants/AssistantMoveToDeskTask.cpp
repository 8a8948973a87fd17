/*
 * Waits until the blackboard names a desk, sends the agent there once, then polls for arrival.
 * OnAfterStart clears the last walk's state, and OnBeforeEnd turns the character the way the desk
 * faces.
 */
#include "world/assistants/AssistantMoveToDeskTask.hpp"

#include "platform/scene_io/RecordRegistry.hpp"
#include "world/assistants/AssistantMotion.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

DOCKMERE_REGISTER(Record<Platform::BtTask>, AssistantMoveToDeskTask, "AssistantMoveToDeskTask");

void AssistantMoveToDeskTask::OnAfterStart() {
    AssistantMotion::Stop(Agent(), View());
    _target = {};
    _hasTarget = false;
    Status = Platform::TaskStatus::Running;
}

Platform::TaskStatus AssistantMoveToDeskTask::OnUpdate() {
    Platform::NavMeshAgent& agent = Agent();
    if (!_hasTarget) {
        const auto& gate = Blackboard().Gate;
        Platform::GameObject* desk = gate ? gate->Target.Get() : nullptr;
        // Not hired at a desk yet: the generator sets it right after the spawn.
        if (!desk) return Platform::TaskStatus::Running;
        _target = Platform::Handle<Platform::GameObject>(*desk);
        _hasTarget = true;
        AssistantMotion::StartMoving(agent, Character(), View(), desk->GetTransform().Position());
        // Arrival is first tested on a later update, never in the one that sets the destination.
        return Platform::TaskStatus::Running;
    }
    // A stopped agent does not count as arrived, even with no distance left.
    if (agent.IsStopped() || !AssistantMotion::HasArrived(agent)) return Platform::TaskStatus::Running;
    return Platform::TaskStatus::Success;
}

// If the task ends before a desk was found, _target is empty and the rotation stays as it is.
void AssistantMoveToDeskTask::OnBeforeEnd() { AssistantMotion::EndWalk(Agent(), View(), Owner(), _target.Get()); }

} // namespace Brackwell::Dockmere::Gameplay::Assistants

/*
 * Walks a passenger to its anchor in two phases told apart by _targetAnchor: while it is empty, an
 * update picks up the blackboard's anchor and starts the walk; after that, updates only watch the
 * agent. The anchor's position is read when the walk starts, so an anchor that moves later is not
 * followed.
 */
#include "world/customers/MoveToTargetAnchorTask.hpp"

#include "platform/scene_io/RecordRegistry.hpp"
#include "world/customers/CustomerMotion.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Record<Platform::BtTask>, MoveToTargetAnchorTask, "MoveToTargetAnchorTask");

void MoveToTargetAnchorTask::OnAfterStart() {
    CustomerMotion::Stop(Agent(), View());
    _targetAnchor = nullptr;
    Status = Platform::TaskStatus::Running;
}

Platform::TaskStatus MoveToTargetAnchorTask::OnUpdate() {
    if (!_targetAnchor) {
        _targetAnchor = Blackboard().MoveTargetAnchor;
        Platform::GameObject* anchor = _targetAnchor.Get();
        if (!anchor) return Platform::TaskStatus::Failure;
        CustomerMotion::StartMoving(Agent(), Character(), View(), anchor->GetTransform().Position());
        return Platform::TaskStatus::Running;
    }
    const Platform::NavMeshAgent& agent = Agent();
    // A stopped agent counts as still under way, so a halt from elsewhere is not taken for an
    // arrival.
    if (agent.IsStopped() || !CustomerMotion::HasArrived(agent)) return Platform::TaskStatus::Running;
    return Platform::TaskStatus::Success;
}

void MoveToTargetAnchorTask::OnBeforeEnd() {
    View().Animations().SetRunning(false);
    Agent().SetIsStopped(true);
    Agent().ResetPath();
}

} // namespace Brackwell::Dockmere::Gameplay::Characters

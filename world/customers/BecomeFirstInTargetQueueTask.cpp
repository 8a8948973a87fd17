/*
 * Moves a passenger up a queue through two paths: OnUpdate polls the walk, and the queue's dequeue
 * signal restarts it between updates. Both work on _targetPlace, which is claimed on arrival by
 * writing the passenger into its Character. The first update binds the queue and subscribes;
 * OnBeforeEnd drops both but leaves the place and its claim standing.
 */
#include "world/customers/BecomeFirstInTargetQueueTask.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene_io/RecordRegistry.hpp"
#include "world/customers/CustomerMotion.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Record<Platform::BtTask>, BecomeFirstInTargetQueueTask, "BecomeFirstInTargetQueueTask");

// Clears what an earlier run left, including the place that OnBeforeEnd keeps.
void BecomeFirstInTargetQueueTask::OnAfterStart() {
    CustomerMotion::Stop(Agent(), View());
    _dequeueSubscription.Dispose();
    _queueTarget = nullptr;
    _targetPlace = nullptr;
    Status = Platform::TaskStatus::Running;
}

// Heading for a place is not holding it: the claim is made only on arrival.
bool BecomeFirstInTargetQueueTask::HoldsPlace() const {
    return _targetPlace && _targetPlace->Character.Get() == &Character();
}

void BecomeFirstInTargetQueueTask::MoveToEmptyPlace() {
    ::Brackwell::Utils::Queue::ICharacterQueue* queue = _queueTarget.Get();
    _targetPlace = queue ? queue->GetOrEnqueueEmptyPlace() : nullptr;
    if (_targetPlace) {
        CustomerMotion::StartMoving(Agent(), Character(), View(), _targetPlace->Position);
    } else {
        CustomerMotion::Stop(Agent(), View());
    }
}

Platform::TaskStatus BecomeFirstInTargetQueueTask::OnUpdate() {
    // OnDequeuePlace can set Failure between updates; this line reports it to the tree.
    if (Status != Platform::TaskStatus::Running) return Status;
    if (!_queueTarget) {
        _queueTarget = Blackboard().QueueTarget;
        if (!_queueTarget) return Status = Platform::TaskStatus::Failure;
        _dequeueSubscription = _queueTarget->OnDequeuePlaceAsObservable().Subscribe([this](const PlacePtr&) { OnDequeuePlace(); });
    }
    ::Brackwell::Utils::Queue::ICharacterQueue& queue = *_queueTarget.Get();

    if (HoldsPlace() && _targetPlace->IsReached) {
        // A claimed place further back only turns the passenger and waits; success needs the
        // queue's first place.
        if (queue.GetFirst() == _targetPlace) return Status = Platform::TaskStatus::Success;
        TurnAlongLine();
        return Platform::TaskStatus::Running;
    }

    Platform::NavMeshAgent& agent = Agent();
    if (agent.IsStopped() || !CustomerMotion::HasArrived(agent)) {
        // A stopped agent comes here too, so a passenger with no place yet picks one. A place
        // claimed by somebody else during the walk is swapped at once, not on arrival.
        if (!_targetPlace || (!_targetPlace->IsEmpty() && !HoldsPlace())) MoveToEmptyPlace();
        return Platform::TaskStatus::Running;
    }

    // Arrived: the place is taken only while nobody else has claimed it.
    if (_targetPlace->IsEmpty() || HoldsPlace()) {
        CustomerMotion::Stop(agent, View());
        _targetPlace->Character = Platform::Handle<CharacterBase>(Character());
        _targetPlace->IsReached = true;
    } else {
        MoveToEmptyPlace();
    }
    return Platform::TaskStatus::Running;
}

void BecomeFirstInTargetQueueTask::OnDequeuePlace() {
    if (Status != Platform::TaskStatus::Running) return;
    if (HoldsPlace()) {
        // The claim stays, but the flag must drop, or OnUpdate would report success before the
        // passenger has walked up to the head.
        _targetPlace->IsReached = false;
        CustomerMotion::StartMoving(Agent(), Character(), View(), _targetPlace->Position);
        return;
    }
    MoveToEmptyPlace();
    if (!_targetPlace) Status = Platform::TaskStatus::Failure;
}

void BecomeFirstInTargetQueueTask::TurnAlongLine() {
    Platform::NavMeshAgent& agent = Agent();
    agent.SetUpdateRotation(false);
    Platform::Transform& transform = agent.GetGameObject().GetTransform();
    const Platform::Quaternion current = transform.Rotation();
    const Platform::Quaternion look = Platform::Math::LookRotation(_targetPlace->Direction, current);
    const float dt = Character().GetEngine().GetTime().DeltaTime();
    // The fraction applies to the angle still left: with 0.02 s and a speed of 10 it is 0.2, so
    // the turn slows as it closes in.
    transform.SetRotation(Platform::Math::Slerp(current, look, dt * agent.AngularSpeed()));
}

void BecomeFirstInTargetQueueTask::OnBeforeEnd() {
    View().Animations().SetRunning(false);
    Platform::NavMeshAgent& agent = Agent();
    agent.SetUpdateRotation(true);
    agent.SetIsStopped(true);
    agent.ResetPath();
    _dequeueSubscription.Dispose();
    _queueTarget = nullptr;
}

} // namespace Brackwell::Dockmere::Gameplay::Characters

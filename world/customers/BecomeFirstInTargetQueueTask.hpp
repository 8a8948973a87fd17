// Walks the passenger into the blackboard's queue and up the line until it
// stands at the head. It heads for the first place nobody holds (or a new
// one at the back), claims it on arrival only while it is still free (or
// already its own; otherwise it picks again), then waits there facing along
// the line and walks on each time the head leaves. Succeeds once it has
// reached the head place; fails only when, after the head left, the queue
// has no place for it.
#pragma once

#include "platform/bt/BtTaskBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "world/ai/CustomerTaskBase.hpp"
#include "world/customers/CustomerBlackboard.hpp"
#include "world/queues/ICharacterQueue.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class BecomeFirstInTargetQueueTask
    : public Platform::BtTaskBase<BecomeFirstInTargetQueueTask, Ai::CustomerTaskBase<CustomerBlackboard>> {
public:
    using PlacePtr = ::Brackwell::Utils::Queue::ICharacterQueue::PlacePtr;

    BecomeFirstInTargetQueueTask() = default;
    BecomeFirstInTargetQueueTask(const BecomeFirstInTargetQueueTask& other) : BtTaskBase(other) {}

    Platform::TaskStatus OnUpdate() override;

    // The place the passenger is heading for or holds; null before it has one.
    const PlacePtr& TargetPlace() const { return _targetPlace; }

protected:
    void OnAfterStart() override;
    void OnBeforeEnd() override;

private:
    bool HoldsPlace() const;
    void MoveToEmptyPlace();
    void OnDequeuePlace();
    void TurnAlongLine();

    Platform::Handle<::Brackwell::Utils::Queue::ICharacterQueue> _queueTarget;
    PlacePtr _targetPlace;
    Platform::Disposable _dequeueSubscription;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

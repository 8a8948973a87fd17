/*
 * Runs a passenger's turn at an equipment point as a small state machine polled by OnUpdate. Once
 * the point permits it, a single update starts two detached tasks: the equip animation, which
 * moves the shared state on when it ends, and the putting on of the equipment, which this task
 * does not wait for. Later updates only read the state.
 */
#include "world/customers/ServeSelfAtEquipmentPointTask.hpp"

#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Handle.hpp"
#include "platform/scene_io/RecordRegistry.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/Task.hpp"
#include "world/customers/CustomerEquipment.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Record<Platform::BtTask>, ServeSelfAtEquipmentPointTask, "ServeSelfAtEquipmentPointTask");

namespace {

using State = ServeSelfAtEquipmentPointTask::State;

// Shares ownership of the state, so it can still write to it after the run that started it has
// ended.
Platform::Task<> PlayEquipAsync(Platform::Handle<CharacterView> view, Platform::CancellationToken ct, std::shared_ptr<State> state) {
    CharacterView* wearer = view.Get();
    if (!wearer) co_return;
    // A named task: g++ 12 mishandles temporaries inside a co_await expression.
    Platform::Task<> animation = wearer->Animations().PlayEquipAsync(ct);
    co_await animation;
    if (*state == State::AnimatingEquip) *state = State::EquipAnimationCompleted;
}

} // namespace

void ServeSelfAtEquipmentPointTask::OnAfterStart() {
    // A fresh state: an animation left over from an earlier run keeps its own.
    _state = std::make_shared<State>(State::WaitingForEquipPermission);
}

Platform::TaskStatus ServeSelfAtEquipmentPointTask::OnUpdate() {
    switch (*_state) {
    case State::WaitingForEquipPermission: {
        IDepartureAreaTarget* area = Blackboard().DepartureAreaTarget.Get();
        Env::EquipmentPoint* point = area ? area->EquipmentPoint() : nullptr;
        if (!point) return Platform::TaskStatus::Failure;
        if (!point->IsEquipPermitted()) return Platform::TaskStatus::Running;
        _animationCts = std::make_unique<Platform::CancellationTokenSource>();
        *_state = State::AnimatingEquip;
        Platform::Handle<CharacterView> view(View());
        // The state has to be AnimatingEquip before this call, because the coroutine only
        // completes from that state; an animation that finished at once would otherwise go
        // unnoticed.
        Platform::Forget(PlayEquipAsync(view, _animationCts->Token(), _state));
        // Tied to the owner's destroy token rather than the animation's source, which goes away
        // when this task ends.
        Platform::Forget(CustomerEquipment::AddEquipmentAsync(Platform::Handle<CustomerBlackboard>(Blackboard()), view,
                                                              point->EquipmentId(), Owner().DestroyToken()));
        // The animation may already have ended within the call above, and success is then reported
        // in this same update.
        return *_state == State::EquipAnimationCompleted ? Platform::TaskStatus::Success : Platform::TaskStatus::Running;
    }
    case State::AnimatingEquip: return Platform::TaskStatus::Running;
    case State::EquipAnimationCompleted: return Platform::TaskStatus::Success;
    }
    throw Platform::ArgumentOutOfRange("_state", std::to_string(static_cast<int>(*_state)), "Not supported");
}

void ServeSelfAtEquipmentPointTask::OnBeforeEnd() {
    if (auto* queue = Blackboard().QueueTarget.Get()) queue->DequeuePlace();
    // Disposed, not cancelled: an animation still playing runs to its end.
    _animationCts.reset();
}

} // namespace Brackwell::Dockmere::Gameplay::Characters

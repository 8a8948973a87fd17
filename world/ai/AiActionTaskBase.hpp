// Base of the game's behaviour-tree action tasks. It announces each run: the
// Start event is raised before the task's own OnAfterStart, the End event
// after its OnBeforeEnd, so whatever listens (the character's state machine)
// frames the task's own start and end work. A task carries the id of its
// slot in the tree ("Id", an AiActionTaskId, optional) and may keep a status
// of its own in Status.
//
// Concrete tasks derive through Platform::BtTaskBase<Task, AiActionTaskBase>
// (or CustomerTaskBase<T>), override OnUpdate for the tick and put their
// before/after work in OnAfterStart and OnBeforeEnd.
#pragma once

#include "platform/bt/BtTask.hpp"
#include "platform/bt/TaskStatus.hpp"
#include "platform/rx/Event.hpp"
#include "shell/settings/AiActionTaskId.hpp"

namespace Brackwell::Dockmere::Gameplay::Ai {

class AiActionTaskBase : public Platform::BtTask {
public:
    const AiActionTaskIdRef& Id() const { return _id; }
    void SetId(AiActionTaskIdRef id) { _id = std::move(id); }

    Platform::TaskStatus Status = Platform::TaskStatus::Running;

    Platform::Event<AiActionTaskBase&>& Start() { return _start; }
    Platform::Event<AiActionTaskBase&>& End() { return _end; }

    void OnStart() final;
    void OnEnd() final;

    template <class V>
    void Fields(V& v);

protected:
    AiActionTaskBase() = default;
    // Copies the slot id only: the copy has no listeners and no run state.
    AiActionTaskBase(const AiActionTaskBase& other) : Platform::BtTask(other), _id(other._id) {}

    virtual void OnAfterStart() {}
    virtual void OnBeforeEnd() {}

private:
    AiActionTaskIdRef _id;
    Platform::Event<AiActionTaskBase&> _start;
    Platform::Event<AiActionTaskBase&> _end;
};

} // namespace Brackwell::Dockmere::Gameplay::Ai

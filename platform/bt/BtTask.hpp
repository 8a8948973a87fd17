// One node of a behaviour tree: an action task (a leaf) or a composite. A
// task has four hooks, which the tree calls:
//   OnAwake  once per task instance, at the owner's first activation;
//   OnStart  when the task begins a run;
//   OnUpdate each tick of the run; returns Running to be ticked again;
//   OnEnd    when the run ends: completed, failed or aborted.
// Tick() wraps them: it starts the task if it is not running, updates it and
// ends it when it completes. An exception in a hook is logged under the
// task's type name and counts as a Failure.
//
// Task types are polymorphic content records: derive from BtTaskBase<T>
// (BtTaskBase.hpp), read fields in ReadFields and register in the .cpp:
//     DOCKMERE_REGISTER(Record<BtTask>, WalkTask, "WalkTask");
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/bt/TaskStatus.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Platform {

class BehaviourTreeRunner;
class CloneContext;
class FieldReader;
class GameObject;

class BtTask {
public:
    virtual ~BtTask();
    BtTask& operator=(const BtTask&) = delete;

    // A deep copy with the same fields and no run state, not bound to a runner.
    virtual std::shared_ptr<BtTask> Clone() const = 0;
    // The sub-tasks in tree order; none for an action task.
    virtual std::span<const std::shared_ptr<BtTask>> Children() const { return {}; }
    // Called on each task of a copied tree: handles into the copied subtree
    // are redirected to the copy.
    virtual void RemapHandles(CloneContext& context) {}

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    virtual void OnEnd() {}

    // A task type without fields reads nothing.
    void ReadFields(FieldReader&) {}

    // Starts the task if it is not running, updates it, and ends it unless it
    // reports Running. Composites tick their children through it.
    TaskStatus Tick();
    // Ends a running task, its running sub-tasks first; nothing when idle.
    void Abort();
    bool IsRunning() const { return _running; }

    // The runner that ticks this tree and the object that owns it. Both throw
    // InvalidOperation before the tree is bound (the runner binds it when
    // its owner first activates, before any OnAwake).
    BehaviourTreeRunner& Runner() const;
    GameObject& Owner() const;
    bool IsBound() const { return _runner.IsAlive(); }

    // The short type name errors are logged under.
    std::string TypeTag() const;

protected:
    BtTask() = default;
    // Copies the type's fields only: the copy is idle and unbound.
    BtTask(const BtTask&) {}

private:
    friend class BehaviourTreeRunner;

    void End();
    template <class Fn>
    bool Guarded(Fn&& fn);

    Handle<BehaviourTreeRunner> _runner;
    bool _running = false;
};

} // namespace Brackwell::Platform

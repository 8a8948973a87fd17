// The component that owns and ticks one behaviour tree for its object.
//
// - At the owner's first activation it binds every task to itself and wakes
//   them (OnAwake) in tree order.
// - While enabled it is in the engine's BehaviourTreeSystem, which ticks the
//   tree once per frame in the behaviour-tree phase (runners in enable
//   order), never before its own Start, so never inside the activation call.
// - Enabling restarts from the root at the first tick; a root that completes
//   (no Repeat above it) is not ticked again until the next enable.
// - Disabling (the component, or the owner's deactivation) aborts: the
//   running tasks' end hooks run, then the tree is idle at its root. A
//   disable during the tree's own tick takes effect right after that tick.
// - The tree instance stays with the runner, so a pooled object reuses it.
//
// Content: "Root": { "$type": "Repeat", "Child": { ... } }.
#pragma once

#include <memory>
#include <vector>

#include "platform/bt/BtTask.hpp"
#include "platform/bt/TaskStatus.hpp"
#include "platform/core/ComponentBase.hpp"

namespace Brackwell::Platform {

class BehaviourTreeRunner : public ComponentBase<BehaviourTreeRunner> {
public:
    BehaviourTreeRunner() = default;
    explicit BehaviourTreeRunner(std::shared_ptr<BtTask> root);
    // Copies the tree (deeply), not its run state.
    BehaviourTreeRunner(const BehaviourTreeRunner& other);

    BtTask* Root() const { return _root.get(); }
    // Replaces the tree; a running one is aborted first. On an awake owner
    // the new tasks are bound and woken at once. Throws InvalidOperation
    // during the tree's own tick, and for a tree bound to another runner.
    void SetRoot(std::shared_ptr<BtTask> root);

    // Every task of type T, in tree order (pre-order, the root first).
    template <class T>
    std::vector<T*> FindTasks() const {
        std::vector<T*> found;
        if (_root) Collect<T>(*_root, found);
        return found;
    }

    // True while the tree is inside its tick.
    bool IsTicking() const { return _ticking; }
    // True once the root completed; the status it completed with.
    bool IsCompleted() const { return _completed; }
    TaskStatus LastStatus() const { return _lastStatus; }

    // One tick of the tree. The behaviour-tree phase calls it; a call while
    // the tree is ticking, or after its root completed, does nothing.
    void Tick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    template <class V>
    void Fields(V& v);

private:
    template <class T>
    static void Collect(BtTask& task, std::vector<T*>& found) {
        if (T* t = dynamic_cast<T*>(&task)) found.push_back(t);
        for (const auto& child : task.Children()) Collect<T>(*child, found);
    }
    void WakeTree();
    void AbortTree();

    std::shared_ptr<BtTask> _root;
    bool _awoken = false;
    bool _ticking = false;
    bool _abortAfterTick = false;
    bool _completed = false;
    TaskStatus _lastStatus = TaskStatus::Running;
};

} // namespace Brackwell::Platform

/*
 * Ties one behaviour tree to its component's lifecycle. Awake binds and wakes the tasks, enabling
 * hands the runner to the BehaviourTreeSystem, whose phase calls Tick, and disabling takes it out
 * and aborts the tree. The _ticking flag guards the tree while its tasks run: it blocks nested
 * ticks and root changes, and postpones an abort.
 */
#include "platform/bt/BehaviourTreeRunner.hpp"

#include <typeinfo>

#include "platform/bt/BehaviourTreeSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, BehaviourTreeRunner, "BehaviourTreeRunner");

BehaviourTreeRunner::BehaviourTreeRunner(std::shared_ptr<BtTask> root) : _root(std::move(root)) {}

BehaviourTreeRunner::BehaviourTreeRunner(const BehaviourTreeRunner& other)
    : ComponentBase<BehaviourTreeRunner>(other), _root(other._root ? other._root->Clone() : nullptr) {}

void BehaviourTreeRunner::SetRoot(std::shared_ptr<BtTask> root) {
    if (_ticking) throw InvalidOperation("The tree cannot be replaced during its own tick");
    // A tree already bound to this runner passes, so setting the current root again aborts it and
    // wakes it anew.
    if (root && root->IsBound() && &root->Runner() != this) {
        throw InvalidOperation("The tree already belongs to another runner; give this one a Clone()");
    }
    AbortTree();
    _root = std::move(root);
    // Before Awake the tree is only stored; Awake wakes it later.
    if (_awoken) WakeTree();
}

void BehaviourTreeRunner::Awake() {
    _awoken = true;
    WakeTree();
}

void BehaviourTreeRunner::WakeTree() {
    if (!_root) return;
    // Every task is bound before the first wakes, so OnAwake may look at the
    // whole tree through its runner.
    auto bind = [&](auto& self, BtTask& task) -> void {
        task._runner = Handle<BehaviourTreeRunner>(this);
        for (const auto& child : task.Children()) self(self, *child);
    };
    bind(bind, *_root);
    auto wake = [&](auto& self, BtTask& task) -> void {
        ErrorGuard::Run(task.TypeTag(), [&] { task.OnAwake(); });
        for (const auto& child : task.Children()) self(self, *child);
    };
    wake(wake, *_root);
}

// The engine's behaviour-tree system ticks the enabled runners, in enable
// order, in the behaviour-tree phase.
void BehaviourTreeRunner::OnEnable() {
    _completed = false;
    _lastStatus = TaskStatus::Running;
    GetEngine().System<BehaviourTreeSystem>().Add(*this);
}

void BehaviourTreeRunner::OnDisable() {
    GetEngine().System<BehaviourTreeSystem>().Remove(*this);
    if (_ticking) {
        // The tasks are still on the call stack here, so Tick does the abort once the root has
        // returned.
        _abortAfterTick = true;
    } else {
        AbortTree();
    }
}

void BehaviourTreeRunner::Tick() {
    if (!_root || _ticking || _completed) return;
    _ticking = true;
    const TaskStatus status = _root->Tick();
    _ticking = false;
    _lastStatus = status;
    if (status != TaskStatus::Running) _completed = true;
    // Comes after the status is stored, so the abort's reset wins: a tree that disables its runner
    // and completes in the same tick ends up not completed, with status Running.
    if (_abortAfterTick) {
        _abortAfterTick = false;
        AbortTree();
    }
}

// The reset also runs without a root, so a tree set after a completed one can tick without a new
// enable.
void BehaviourTreeRunner::AbortTree() {
    if (_root) _root->Abort();
    _completed = false;
    _lastStatus = TaskStatus::Running;
}

template <class V>
void BehaviourTreeRunner::Fields(V& v) { v.Required("Root", _root); }

DOCKMERE_FIELDS(BehaviourTreeRunner);

} // namespace Brackwell::Platform

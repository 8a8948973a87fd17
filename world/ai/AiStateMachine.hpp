// Switches a character's state objects with its behaviour tree's tasks: the
// first binding whose id equals a starting task's id has its object activated
// (after the object's IAiState, if any, is told the task) and deactivated
// when that task ends. Tasks whose id no binding carries change nothing.
//
// - On wake-up it collects the tree's AiActionTaskBase tasks and deactivates
//   every bound object, whatever the scene saved; it collects them again at
//   each enable, so a tree replaced meanwhile is followed.
// - It listens only while enabled: states left active when it is disabled
//   stay so until an end arrives after it is enabled again.
// - Put it after the BehaviourTreeRunner on the object, so that when the
//   object is deactivated (a pooled character) the runner's abort, which ends
//   the running task, still reaches it and its state goes off.
// Content: "Brains" ({"ref": the runner's object}, required), "States"
// (a list of AiStateBinding).
#pragma once

#include <vector>

#include "platform/bt/BehaviourTreeRunner.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "world/ai/AiActionTaskBase.hpp"
#include "world/ai/AiStateBinding.hpp"

namespace Brackwell::Dockmere::Gameplay::Ai {

class AiStateMachine : public Platform::ComponentBase<AiStateMachine> {
public:
    AiStateMachine() = default;
    // Copies the fields; the copy collects its own tree's tasks when it wakes.
    AiStateMachine(const AiStateMachine& other);
    AiStateMachine& operator=(const AiStateMachine&) = delete;

    const std::vector<AiStateBinding>& States() const { return _states; }
    const std::vector<AiActionTaskBase*>& Tasks() const { return _tasks; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Fields(V& v);

private:
    void CollectTasks();
    const AiStateBinding* FindBinding(const AiActionTaskBase& task) const;
    void OnTaskStart(AiActionTaskBase& task);
    void OnTaskEnd(AiActionTaskBase& task);

    Platform::Handle<Platform::BehaviourTreeRunner> _brains;
    std::vector<AiStateBinding> _states;
    std::vector<AiActionTaskBase*> _tasks;
    std::vector<Platform::Disposable> _subscriptions;
};

} // namespace Brackwell::Dockmere::Gameplay::Ai

/*
 * Turns task events into SetActive calls on the bound objects. CollectTasks fills the task list,
 * OnEnable subscribes to both events of each task in it, and OnDisable disposes those
 * subscriptions. Both callbacks look up their entry through FindBinding, so a task's start and end
 * reach the same object as long as its id and the list stay unchanged.
 */
#include "world/ai/AiStateMachine.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/ai/IAiState.hpp"

namespace Brackwell::Dockmere::Gameplay::Ai {

DOCKMERE_REGISTER(Component, AiStateMachine, "AiStateMachine");

template <class V>
void AiStateBinding::Fields(V& v) {
    v.Required("Id", Id, Platform::FieldRule::OfKind(AiActionTaskId::KindName)).Required("State", State);
}

DOCKMERE_FIELDS(AiStateBinding);

template <class V>
void AiStateMachine::Fields(V& v) {
    v.Required("Brains", _brains).Field("States", _states);
}

DOCKMERE_FIELDS(AiStateMachine);

// The task list and subscriptions stay empty: the pointers lead into the source's tree, and the
// subscribed lambdas capture the source's this.
AiStateMachine::AiStateMachine(const AiStateMachine& other)
    : Platform::ComponentBase<AiStateMachine>(other), _brains(other._brains), _states(other._states) {}

void AiStateMachine::CollectTasks() {
    // Cleared first, so a null Brains handle leaves an empty list instead of the previous tree's
    // pointers.
    _tasks.clear();
    if (Platform::BehaviourTreeRunner* brains = _brains.Get()) _tasks = brains->FindTasks<AiActionTaskBase>();
}

void AiStateMachine::Awake() {
    CollectTasks();
    for (const AiStateBinding& binding : _states) {
        if (Platform::GameObject* state = binding.State.Get()) state->SetActive(false);
    }
}

void AiStateMachine::OnEnable() {
    // Collected again: the tree may have been replaced since the last enable,
    // and the old tasks are gone with it.
    CollectTasks();
    for (AiActionTaskBase* task : _tasks) {
        _subscriptions.push_back(task->Start().Subscribe([this](AiActionTaskBase& t) { OnTaskStart(t); }));
        _subscriptions.push_back(task->End().Subscribe([this](AiActionTaskBase& t) { OnTaskEnd(t); }));
    }
}

void AiStateMachine::OnDisable() {
    // The member is emptied before the first Dispose runs; clear() is needed because a moved-from
    // vector's content is unspecified.
    auto subscriptions = std::move(_subscriptions);
    _subscriptions.clear();
    for (auto& subscription : subscriptions) subscription.Dispose();
}

const AiStateBinding* AiStateMachine::FindBinding(const AiActionTaskBase& task) const {
    for (const AiStateBinding& binding : _states) {
        if (SameTaskId(binding.Id, task.Id())) return &binding;
    }
    return nullptr;
}

void AiStateMachine::OnTaskStart(AiActionTaskBase& task) {
    const AiStateBinding* binding = FindBinding(task);
    if (!binding) return;
    Platform::GameObject* state = binding->State.Get();
    if (!state) return;
    // Must precede SetActive: a state built on AiStateBase reads Task() in its OnEnable, and would
    // otherwise find null or the task of an earlier run.
    if (auto* aiState = state->GetComponent<IAiState>()) aiState->Initialize(task);
    state->SetActive(true);
}

void AiStateMachine::OnTaskEnd(AiActionTaskBase& task) {
    const AiStateBinding* binding = FindBinding(task);
    if (!binding) return;
    if (Platform::GameObject* state = binding->State.Get()) state->SetActive(false);
}

} // namespace Brackwell::Dockmere::Gameplay::Ai

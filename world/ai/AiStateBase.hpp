// Base of a character's state components (bubbles and other visuals that
// show while one task runs). Initialize stores the task; subclasses read it
// from their OnEnable, which follows at once. Task() is the running task
// while the state is active; it belongs to the character's tree, so it is not
// to be kept past the state's deactivation.
//     class ServeState : public ComponentBase<ServeState, AiStateBase> { void OnEnable() override; };
#pragma once

#include "platform/core/Component.hpp"
#include "world/ai/IAiState.hpp"

namespace Brackwell::Dockmere::Gameplay::Ai {

class AiStateBase : public Platform::Component, public IAiState {
public:
    AiActionTaskBase* Task() const { return _task; }
    void Initialize(AiActionTaskBase& task) override { _task = &task; }

protected:
    AiStateBase() = default;
    // A copy belongs to another character's tree and starts without a task.
    AiStateBase(const AiStateBase& other) : Platform::Component(other) {}

private:
    AiActionTaskBase* _task = nullptr;
};

} // namespace Brackwell::Dockmere::Gameplay::Ai

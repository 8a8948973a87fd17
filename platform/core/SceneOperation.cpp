/*
 * Moves an operation once from pending to done, through either success or failure, and then runs
 * its callbacks under ErrorGuard. Whichever outcome comes first sticks, because both paths return
 * early once Done is set.
 */
#include "platform/core/SceneOperation.hpp"

#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Scene.hpp"

namespace Brackwell::Platform {

SceneOperation::SceneOperation() : _state(std::make_shared<State>()) {}

void SceneOperation::SetTarget(Scene* scene) { _state->Target = Handle<Scene>(scene); }

void SceneOperation::AddCompletionCallback(Callback callback) const {
    if (!callback) return;
    if (_state->Done) {
        ErrorGuard::Run("SceneOperation", [&] { callback(*this); });
        return;
    }
    _state->Callbacks.push_back(std::move(callback));
}

void SceneOperation::Complete() {
    if (_state->Done) return;
    _state->Progress = 1;
    _state->Done = true;
    RunCallbacks();
}

void SceneOperation::Fail(std::string error) {
    if (_state->Done) return;
    _state->Failed = true;
    _state->Error = std::move(error);
    _state->Done = true;
    RunCallbacks();
}

void SceneOperation::RunCallbacks() {
    // Moved to a local first, so a callback that adds another cannot disturb this loop; with Done
    // already set, the new one runs immediately.
    auto callbacks = std::move(_state->Callbacks);
    _state->Callbacks.clear();
    for (auto& cb : callbacks) {
        ErrorGuard::Run("SceneOperation", [&] { cb(*this); });
    }
}

} // namespace Brackwell::Platform

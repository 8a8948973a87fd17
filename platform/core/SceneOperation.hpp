// The progress and outcome of a scene load or unload. Copies share one state;
// completion callbacks run once, in add order, when it completes or fails (at
// once when added to a finished operation).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.hpp"

namespace Brackwell::Platform {

class Scene;

class SceneOperation {
public:
    using Callback = std::function<void(const SceneOperation&)>;

    SceneOperation();

    const std::string& SceneName() const { return _state->SceneName; }
    // k/N at frame k of the load; 1 once done.
    float Progress() const { return _state->Progress; }
    bool IsDone() const { return _state->Done; }
    bool IsFailed() const { return _state->Failed; }
    const std::string& Error() const { return _state->Error; }
    // The loaded scene while it lives; null for a failed load and after unload.
    Scene* GetScene() const { return _state->Target.Get(); }

    void AddCompletionCallback(Callback callback) const;

    bool operator==(const SceneOperation& other) const { return _state == other._state; }

private:
    friend class Engine;
    struct State {
        std::string SceneName;
        float Progress = 0;
        bool Done = false;
        bool Failed = false;
        std::string Error;
        Handle<Scene> Target;
        std::vector<Callback> Callbacks;
    };

    void SetSceneName(std::string name) { _state->SceneName = std::move(name); }
    void SetProgress(float progress) { _state->Progress = progress; }
    void SetTarget(Scene* scene);
    void Complete();
    void Fail(std::string error);
    void RunCallbacks();

    std::shared_ptr<State> _state;
};

} // namespace Brackwell::Platform

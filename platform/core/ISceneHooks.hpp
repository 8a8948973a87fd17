// What the dependency-injection layer plugs into scene loading and
// instantiation. The engine calls each method inside the error guard.
#pragma once

namespace Brackwell::Platform {

class GameObject;
class Scene;

class ISceneHooks {
public:
    virtual ~ISceneHooks() = default;
    // The scene's objects exist; nothing is awake yet (install the scene
    // container, inject the components).
    virtual void OnSceneCreated(Scene& scene) {}
    // Every object of the scene is awake and enabled.
    virtual void OnSceneInitialize(Scene& scene) {}
    // Before the scene's objects are deactivated and destroyed (dispose the scene scope).
    virtual void OnSceneUnloading(Scene& scene) {}
    // A fresh copy from Instantiate, before its Awake.
    virtual void OnInstantiated(GameObject& copy) {}
    // After quit has unloaded every scene and destroyed the kept bucket.
    virtual void OnProjectDisposing() {}
};

} // namespace Brackwell::Platform

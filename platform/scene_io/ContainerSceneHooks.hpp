// Wires scenes to the container: at load, the installer components of the
// scene's context object (SceneContextComponent) fill a child of the project
// container, every component of the scene is injected in pre-order (sub-context
// subtrees left to their own containers), and after awake and enable the
// scope's initialisables start; at unload the scope is disposed. Copies made
// by Instantiate are injected from the container that owns where they land.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Handle.hpp"
#include "platform/core/ISceneHooks.hpp"
#include "platform/di/Container.hpp"
#include "platform/di/SceneContext.hpp"

namespace Brackwell::Platform {

class ContainerSceneHooks : public ISceneHooks {
public:
    // The project container must be built.
    explicit ContainerSceneHooks(std::shared_ptr<Container> project);
    ~ContainerSceneHooks() override;

    void OnSceneCreated(Scene& scene) override;
    void OnSceneInitialize(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
    void OnInstantiated(GameObject& copy) override;
    void OnProjectDisposing() override;

    const std::shared_ptr<Container>& Project() const { return _project; }
    // The scene's container; null when the scene has none (not loaded, or its install failed).
    std::shared_ptr<Container> SceneContainer(const Scene& scene) const;

private:
    struct Entry {
        Handle<Scene> Target;
        std::unique_ptr<SceneContext> Context;
    };
    Entry* Find(const Scene& scene);
    const Entry* Find(const Scene& scene) const;
    // The container that injects an object at this place, or null when a
    // sub-context above it has not run yet (it injects the object itself then).
    std::shared_ptr<Container> ContainerFor(GameObject& object) const;

    std::shared_ptr<Container> _project;
    std::vector<Entry> _scenes;
};

} // namespace Brackwell::Platform

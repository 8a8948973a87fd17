// The container side of one loaded scene: the scene's installers and the
// child scope they fill. The scene loader drives it: Install after the objects
// exist, inject the components, then Initialize; Dispose when the scene unloads.
#pragma once

#include <memory>
#include <vector>

#include "platform/di/Container.hpp"
#include "platform/di/IInstaller.hpp"

namespace Brackwell::Platform {

class SceneContext {
public:
    explicit SceneContext(std::shared_ptr<Container> parent);
    ~SceneContext();
    SceneContext(const SceneContext&) = delete;
    SceneContext& operator=(const SceneContext&) = delete;

    // Installers run in the order added. A referenced installer (e.g. a scene
    // component) must stay alive until Install has run.
    void AddInstaller(IInstaller& installer);
    void AddInstaller(std::shared_ptr<IInstaller> installer);

    // Creates the scene scope under the parent, runs every installer and
    // builds it. Once only.
    Container& Install();
    // Starts the scope's initialisable bindings (after the scene is injected).
    void Initialize();
    // Ends the scope; safe to call more than once or before Install.
    void Dispose();

    // Null before Install.
    const std::shared_ptr<Container>& GetContainer() const { return _container; }

private:
    std::shared_ptr<Container> _parent;
    std::shared_ptr<Container> _container;
    std::vector<IInstaller*> _installers;
    std::vector<std::shared_ptr<IInstaller>> _owned;
};

} // namespace Brackwell::Platform

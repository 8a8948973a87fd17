/*
 * Takes one child scope of the given container through installing, initialising and disposal. A
 * non-null _container marks that Install has begun, which closes the installer list and allows
 * Initialize.
 */
#include "platform/di/SceneContext.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

SceneContext::SceneContext(std::shared_ptr<Container> parent) : _parent(std::move(parent)) {
    if (!_parent) throw ArgumentNull("parent: a scene scope needs the project container");
}

SceneContext::~SceneContext() { Dispose(); }

void SceneContext::AddInstaller(IInstaller& installer) {
    if (_container) throw InvalidOperation("Installers cannot be added after the scene scope is installed");
    _installers.push_back(&installer);
}

void SceneContext::AddInstaller(std::shared_ptr<IInstaller> installer) {
    if (!installer) throw ArgumentNull("installer");
    // Registered before ownership is taken, so a refusal throws with _owned unchanged.
    AddInstaller(*installer);
    _owned.push_back(std::move(installer));
}

Container& SceneContext::Install() {
    if (_container) throw InvalidOperation("The scene scope is already installed");
    // Stored before the installers run, so if one throws, Dispose can still end the scope, and a
    // second Install is refused.
    _container = _parent->CreateChild();
    _container->Install(_installers);
    _container->Build();
    return *_container;
}

void SceneContext::Initialize() {
    if (!_container) throw InvalidOperation("The scene scope is not installed");
    _container->InitializeAll();
}

void SceneContext::Dispose() {
    if (_container) _container->Dispose();
}

} // namespace Brackwell::Platform

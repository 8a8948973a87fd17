/*
 * Registers the scene context component type and collects the installer components on its object,
 * querying the object afresh on each call.
 */
#include "platform/scene_io/SceneContextComponent.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, SceneContextComponent, "SceneContext");

std::vector<IInstaller*> SceneContextComponent::Installers() const {
    return GetGameObject().GetComponents<IInstaller>();
}

} // namespace Brackwell::Platform

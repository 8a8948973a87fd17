/*
 * Copies a screen template under a fixed parent and returns the screen component found on the
 * copy. The parent is checked before anything is made, the component only afterwards.
 */
#include "progression/upgrades/GameplayUpgradesScreenFactory.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Progression {

GameplayUpgradesScreenFactory::GameplayUpgradesScreenFactory(Platform::Handle<Platform::GameObject> parent)
    : _parent(std::move(parent)) {}

GameplayUpgradesScreen& GameplayUpgradesScreenFactory::Create(const Platform::TemplateRef& screenTemplate) const {
    Platform::GameObject* parent = _parent.Get();
    if (!parent) throw Platform::ObjectDisposed("The parent of the player-upgrade screens no longer exists");
    Platform::GameObject& copy = screenTemplate.Instantiate(parent);
    auto* screen = copy.GetComponent<GameplayUpgradesScreen>();
    if (!screen) {
        // The copy already exists at this point, so it is destroyed before the throw; otherwise
        // each failed call would leave one behind.
        Platform::Destroy(copy);
        throw Platform::InvalidOperation("The template " + screenTemplate.Name() + " has no GameplayUpgradesScreen");
    }
    return *screen;
}

} // namespace Brackwell::Dockmere::Progression

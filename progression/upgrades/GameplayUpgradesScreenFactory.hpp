// Makes player-upgrade screens: a copy of the screen template under the
// screens' parent, injected by the scene like every copy.
#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "progression/upgrades/GameplayUpgradesScreen.hpp"

namespace Brackwell::Dockmere::Progression {

class GameplayUpgradesScreenFactory {
public:
    DOCKMERE_INJECT(GameplayUpgradesScreenFactory, Platform::Handle<Platform::GameObject>)
    explicit GameplayUpgradesScreenFactory(Platform::Handle<Platform::GameObject> parent);

    // ObjectDisposed when the parent is gone; InvalidOperation (destroying
    // the copy) when the template carries no GameplayUpgradesScreen.
    GameplayUpgradesScreen& Create(const Platform::TemplateRef& screenTemplate) const;

private:
    Platform::Handle<Platform::GameObject> _parent;
};

} // namespace Brackwell::Dockmere::Progression

// What a character generator is handed at Init: where spawned characters go,
// the configs its own config is found in, and the pool of character
// templates. The passengers' and assistants' generators will also take the
// level service and the equipment pool here once those exist.
#pragma once

#include <memory>

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "world/characters/CharacterTemplatePoolBehaviour.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

struct CharacterGeneratorContext {
    // Spawned characters are parented under it (the scene root when unset).
    Platform::Handle<Platform::GameObject> Root;
    std::shared_ptr<const Configs::ConfigsData> Configs;
    Platform::Handle<CharacterTemplatePoolBehaviour> CharacterPool;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

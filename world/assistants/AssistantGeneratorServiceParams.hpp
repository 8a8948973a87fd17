// Where the assistant generators sit and where the assistants they hire are
// parented, as the assistants' installer reads them from the scene.
#pragma once

#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

struct AssistantGeneratorServiceParams {
    std::vector<Platform::Handle<Platform::GameObject>> GeneratorRoots;
    Platform::Handle<Platform::GameObject> CharacterRoot;
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants

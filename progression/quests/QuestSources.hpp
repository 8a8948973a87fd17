// The scene's quest-source objects in activation order, as the quests
// installer hands them to the services.
#pragma once

#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Quests {

struct QuestSources {
    std::vector<Platform::Handle<Platform::GameObject>> Objects;
};

} // namespace Brackwell::Quests

// Who can interact with an interactable. Only the player exists; the names
// are what content files write.
#pragma once

#include <string_view>

namespace Brackwell::Brinewisp::Gameplay::Interactables {

enum class InteractAgentType { Player = 0 };

constexpr std::string_view EnumName(InteractAgentType type) {
    switch (type) {
    case InteractAgentType::Player: return "Player";
    }
    return {};
}

} // namespace Brackwell::Brinewisp::Gameplay::Interactables

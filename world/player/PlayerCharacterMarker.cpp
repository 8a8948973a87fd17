#include "world/player/PlayerCharacterMarker.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

DOCKMERE_REGISTER(Component, PlayerCharacterMarker, "PlayerCharacterMarker");

} // namespace Brackwell::Dockmere::Gameplay::Player

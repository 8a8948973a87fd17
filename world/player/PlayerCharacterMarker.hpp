// Sits on the player's collider object: what player zones detect. Until the
// player's motion exists, whether the player has movement input comes from a
// source the owner sets (the joystick in the game, a flag in tests).
#pragma once

#include <functional>

#include "platform/core/ComponentBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

class PlayerCharacterMarker : public Platform::ComponentBase<PlayerCharacterMarker> {
public:
    // True while the player holds a movement input (not whether the body moves).
    bool ShouldMove() const { return _shouldMove && _shouldMove(); }
    void SetShouldMoveSource(std::function<bool()> source) { _shouldMove = std::move(source); }

private:
    std::function<bool()> _shouldMove;
};

} // namespace Brackwell::Dockmere::Gameplay::Player

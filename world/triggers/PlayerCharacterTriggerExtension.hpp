// Frame-by-frame waits on a player zone: for the player standing still
// inside, and for the zone to hold no player. Each checks within the call,
// then once per frame; cancelling ct ends the wait with OperationCanceled.
// A zone that no longer exists holds no player.
#pragma once

#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"
#include "world/player/PlayerCharacterMarker.hpp"
#include "world/triggers/Trigger.hpp"

namespace Brackwell::Dockmere::Gameplay::Triggers {

class PlayerCharacterTriggerExtension {
public:
    // Completes once the zone holds a player with no movement input.
    static Platform::Task<> WaitForStandingPlayerEnterAsync(Trigger<Player::PlayerCharacterMarker>& trigger,
                                                            Platform::CancellationToken ct);
    static Platform::Task<> WaitForPlayerExitAsync(Trigger<Player::PlayerCharacterMarker>& trigger,
                                                   Platform::CancellationToken ct);
};

} // namespace Brackwell::Dockmere::Gameplay::Triggers

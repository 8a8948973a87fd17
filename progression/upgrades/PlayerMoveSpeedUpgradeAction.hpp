// After a move-speed raise: the player's speed-up effect.
#pragma once

#include <memory>

#include "platform/di/InjectRecipe.hpp"
#include "progression/upgrades/IUpgradeAction.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace Brackwell::Dockmere::Progression {

// Plays the player's speed-up effect and changes no speed or level itself. RunAsync returns the
// player service's own task, so the presentation ends, fails or is cancelled exactly as that task
// is.
class PlayerMoveSpeedUpgradeAction : public IUpgradeAction {
public:
    DOCKMERE_INJECT(PlayerMoveSpeedUpgradeAction, std::shared_ptr<Gameplay::Player::IPlayerCharacterService>)
    explicit PlayerMoveSpeedUpgradeAction(std::shared_ptr<Gameplay::Player::IPlayerCharacterService> player)
        : _player(std::move(player)) {}

    Platform::Task<> RunAsync(Platform::CancellationToken ct) override { return _player->PlaySpeedUpAsync(ct); }

private:
    // Shared ownership keeps the service alive as long as this action exists.
    std::shared_ptr<Gameplay::Player::IPlayerCharacterService> _player;
};

} // namespace Brackwell::Dockmere::Progression

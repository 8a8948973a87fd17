// After a stack-capacity raise: the player's level-up effect and flex.
#pragma once

#include <memory>

#include "platform/di/InjectRecipe.hpp"
#include "progression/upgrades/IUpgradeAction.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace Brackwell::Dockmere::Progression {

// Plays the player's flex through the player service; the capacity itself is not touched here.
// RunAsync adds no step of its own, so whoever awaits it waits for precisely the service's task,
// and ct goes straight through to it.
class PlayerStackCapacityUpgradeAction : public IUpgradeAction {
public:
    DOCKMERE_INJECT(PlayerStackCapacityUpgradeAction, std::shared_ptr<Gameplay::Player::IPlayerCharacterService>)
    explicit PlayerStackCapacityUpgradeAction(std::shared_ptr<Gameplay::Player::IPlayerCharacterService> player)
        : _player(std::move(player)) {}

    Platform::Task<> RunAsync(Platform::CancellationToken ct) override { return _player->PlayFlexAsync(ct); }

private:
    std::shared_ptr<Gameplay::Player::IPlayerCharacterService> _player;
};

} // namespace Brackwell::Dockmere::Progression

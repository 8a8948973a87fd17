// The look of a paid money reward, shared by offline profit and the free
// reward: a burst of money particles at the player that flies into the
// player's money anchor, then a money toast 5 units above the player. Each
// pooled object goes back to its pool when it reports it is done.
#pragma once

#include <memory>

#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"
#include "progression/rewards/RewardEffectParams.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace Brackwell::Dockmere::Rewards {

class MoneyRewardEffect {
public:
    static constexpr float ToastHeight = 5.0f;

    // Started without being awaited by the callers; ct is the owner's, so a
    // disposed owner ends the waits (the pooled objects then stay with the
    // scene, which destroys them).
    static Platform::Task<> PlayAsync(RewardEffectParams params,
                                      std::shared_ptr<Gameplay::Player::IPlayerCharacterService> player, int amount,
                                      Platform::CancellationToken ct);
};

} // namespace Brackwell::Dockmere::Rewards

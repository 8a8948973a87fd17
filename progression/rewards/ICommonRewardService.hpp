// What the bonus features (offline profit, the free reward) ask for their
// base payout; the game's answer is CommonRewardService.
#pragma once

#include "progression/rewards/CommonReward.hpp"

namespace Brackwell::Dockmere::Rewards {

class ICommonRewardService {
public:
    virtual ~ICommonRewardService() = default;
    // The currency and the amount one flight of the chosen area earns now.
    virtual CommonReward CalculateReward() = 0;
};

} // namespace Brackwell::Dockmere::Rewards

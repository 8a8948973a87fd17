// Where a free reward is claimed; the names are the "Placement" values of
// "FreeRewardIncome".
#pragma once

#include <string_view>

namespace Brackwell::Dockmere::FreeReward {

enum class FreeRewardSource : int {
    Button = 0,
    Atm = 1,
};

constexpr std::string_view ToName(FreeRewardSource source) {
    return source == FreeRewardSource::Button ? "Button" : "Atm";
}

// The rewarded-video placement of each source.
constexpr std::string_view ToPlacement(FreeRewardSource source) {
    return source == FreeRewardSource::Button ? "free_reward_button" : "free_reward_atm";
}

} // namespace Brackwell::Dockmere::FreeReward

// The keys of the game's remote settings. The four "ExtraReward" switches
// share one key on purpose: one answer turns the departure bonus, the offline
// profit and the free reward on or off together.
#pragma once

#include <string_view>

namespace Brackwell::Dockmere::Settings {

struct DockmereConfigKeys {
    // An int choosing the gameplay scene; no answer, or 0 or less, loads "Gameplay".
    static constexpr std::string_view BalanceVer = "BalanceVer";
    // Ints, non-zero is on; off by default.
    static constexpr std::string_view OfflineProfitEnabled = "ExtraReward";
    static constexpr std::string_view FreeRewardEnabled = "ExtraReward";
    static constexpr std::string_view DepartureBonusEnabled = "ExtraReward";
    static constexpr std::string_view AreExtraRewardedPlacementsEnabled = "ExtraReward";
};

} // namespace Brackwell::Dockmere::Settings

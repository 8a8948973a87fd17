// The placement names: which offer asked for a rewarded video. Kinds supply
// their names through an EnumName(kind) found next to the enumeration.
#pragma once

#include <string>
#include <string_view>

namespace Brackwell::Dockmere::Ads {

struct DockmereRewardedVideoPlacements {
    static constexpr std::string_view OfflineProfit = "offline_profit";
    static constexpr std::string_view FreeRewardButton = "free_reward_button";
    static constexpr std::string_view FreeRewardAtm = "free_reward_atm";

    // "departure_area_<tag>_upgrade_<kind>"
    template <class TDepartureAreaUpgradeKind>
    static std::string GetDepartureAreaUpgrade(TDepartureAreaUpgradeKind kind, std::string_view tag) {
        std::string text("departure_area_");
        text += tag;
        text += "_upgrade_";
        text += EnumName(kind);
        return text;
    }
    // "gameplay_upgrade_<kind>"
    template <class TGameplayUpgradeKind>
    static std::string GetGameplayUpgrade(TGameplayUpgradeKind kind) {
        std::string text("gameplay_upgrade_");
        text += EnumName(kind);
        return text;
    }
    // "departure_area_<tag>_bonus"
    static std::string GetDepartureBonus(std::string_view tag) {
        std::string text("departure_area_");
        text += tag;
        text += "_bonus";
        return text;
    }
};

} // namespace Brackwell::Dockmere::Ads

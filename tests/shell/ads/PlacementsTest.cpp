/*
 * Compares the placement texts of rewarded-video offers with the literals expected: some are
 * constants, the others are built from an enum name, an area tag or both. The table is filled
 * first, then one loop checks each row.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "shell/ads/DockmereRewardedVideoPlacements.hpp"

using Brackwell::Dockmere::Ads::DockmereRewardedVideoPlacements;

namespace {
// The helpers accept enums declared only in this test, so the text after the last underscore comes
// from the EnumName overload beside the enum.
enum class GameplayKind { PlayerMoveSpeed, PlayerCapacity };
std::string_view EnumName(GameplayKind k) { return k == GameplayKind::PlayerMoveSpeed ? "PlayerMoveSpeed" : "PlayerCapacity"; }
enum class AreaKind { AssistantCount };
std::string_view EnumName(AreaKind) { return "AssistantCount"; }
} // namespace

TEST(PlacementsTest, PlacementTextsNameTheOfferThatAskedForTheVideo) {
    struct Case {
        // Actual owns its characters, so a row outlives the call that built it; Expected only
        // views a literal.
        std::string Actual;
        std::string_view Expected;
    };
    const Case cases[] = {
        {std::string(DockmereRewardedVideoPlacements::OfflineProfit), "offline_profit"},
        {std::string(DockmereRewardedVideoPlacements::FreeRewardButton), "free_reward_button"},
        {std::string(DockmereRewardedVideoPlacements::FreeRewardAtm), "free_reward_atm"},
        {DockmereRewardedVideoPlacements::GetGameplayUpgrade(GameplayKind::PlayerMoveSpeed), "gameplay_upgrade_PlayerMoveSpeed"},
        {DockmereRewardedVideoPlacements::GetDepartureAreaUpgrade(AreaKind::AssistantCount, "A"),
         "departure_area_A_upgrade_AssistantCount"},
        {DockmereRewardedVideoPlacements::GetDepartureBonus("B2"), "departure_area_B2_bonus"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Actual, c.Expected);
}

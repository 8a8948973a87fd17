// The upgrade report's name, amount and level, with and without an area tag.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shell/upgrades/UpgradesTrackingService.hpp"
#include "tests/shell/upgrades/UpgradesTestDoubles.hpp"

namespace Brackwell::Dockmere::Upgrades::Testing {
namespace {

using Utils::Analytics::AnalyticsMessage;

// Each case sends one upgrade paid with products and one paid with a rewarded video through the
// same service, so the name rule is checked on both routes.
TEST(UpgradesTrackingServiceTest, NamesTheKindWithTheTagWhenThereIsOne) {
    struct Case {
        std::optional<std::string> Tag;
        std::string Name;
    };
    // An empty tag counts as no tag: "" gives "MoveSpeed" with no leading underscore, while
    // "Gate1" is joined on as "Gate1_MoveSpeed".
    for (const Case& c : {Case{std::nullopt, "MoveSpeed"}, Case{"", "MoveSpeed"}, Case{"Gate1", "Gate1_MoveSpeed"}}) {
        auto analytics = std::make_shared<RecordingAnalytics>();
        UpgradesTrackingService<TestUpgradeKind> service(analytics, "DepartureAreaUpgrade", c.Tag);
        service.TrackWithProductAmountSpent(TestUpgradeKind::MoveSpeed, 3, 150);
        service.TrackWithRewardedVideo(TestUpgradeKind::MoveSpeed, 4);

        // This must stop the test on a mismatch, because the lines below index both events.
        ASSERT_EQ(analytics->Events.size(), 2u);
        EXPECT_EQ(analytics->Events[0].Key, "DepartureAreaUpgrade");
        EXPECT_EQ(analytics->Events[0].Message, (AnalyticsMessage{{"Name", c.Name}, {"Amount", 150}, {"Level", 3}}))
            << "tag '" << c.Tag.value_or("<none>") << "'";
        // The video call takes no amount, so the message carries -1 under Amount.
        EXPECT_EQ(analytics->Events[1].Message, (AnalyticsMessage{{"Name", c.Name}, {"Amount", -1}, {"Level", 4}}));
        // The order of the fields is pinned here too, as Name, Amount, Level.
        EXPECT_EQ(analytics->Events[0].Message.Keys(), (std::vector<std::string>{"Name", "Amount", "Level"}));
    }
}

} // namespace
} // namespace Brackwell::Dockmere::Upgrades::Testing

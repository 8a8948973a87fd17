// The buy button's price text: the default short form and a format that is refused up front.
#include <gtest/gtest.h>

#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/ui/Text.hpp"
#include "shell/upgrades/UpgradeButton.hpp"

namespace Brackwell::Dockmere::Upgrades::Testing {
namespace {

using namespace Brackwell::Platform;

TEST(UpgradeButtonTest, PricesUseTheShortNumberFormAndBadFormatsFailWhenSet) {
    Engine engine;
    engine.RegisterScene("Main", [](Scene&) {});
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    auto& row = engine.CreateObject("Row");
    auto& button = row.AddComponent<UpgradeButton>();
    auto& label = engine.CreateObject("Label", &row).AddComponent<Text>();
    SetField(button, "AmountLabels", std::vector<Handle<Text>>{Handle<Text>(&label)});

    button.SetAmount(1500);
    EXPECT_EQ(label.GetText(), "1.5k");

    button.SetAmountLabelFormat("Buy {0}");
    button.SetAmount(1500);
    EXPECT_EQ(label.GetText(), "Buy 1500");

    EXPECT_THROW(button.SetAmountLabelFormat("Buy {1}"), FormatError);
    button.SetAmount(7);
    EXPECT_EQ(label.GetText(), "Buy 7") << "a refused format leaves the old one in place";
}

} // namespace
} // namespace Brackwell::Dockmere::Upgrades::Testing

// The buy button's price text: the default short form and a format that is refused up front.
#include <gtest/gtest.h>

#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/ReadContext.hpp"
#include "platform/ui/Text.hpp"
#include "shell/upgrades/UpgradeButton.hpp"

namespace Brackwell::Dockmere::Upgrades::Testing {
namespace {

using namespace Brackwell::Platform;

TEST(UpgradeButtonTest, PricesUseTheShortNumberFormAndBadFormatsFailWhenRead) {
    Engine engine;
    engine.RegisterScene("Main", [](Scene&) {});
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    auto& row = engine.CreateObject("Row");
    auto& button = row.AddComponent<UpgradeButton>();
    auto& label = engine.CreateObject("Label", &row).AddComponent<Text>();
    SetField(button, "AmountLabels", std::vector<Handle<Text>>{Handle<Text>(&label)});

    button.SetAmount(1500);
    EXPECT_EQ(label.GetText(), "1.5k");

    SetField(button, "AmountLabelFormat", "Buy {0}");
    button.SetAmount(1500);
    EXPECT_EQ(label.GetText(), "Buy 1500");

    // A format that cannot show the price stops the load that reads it.
    ReadContext context("templates/UpgradeScreen.json");
    const nlohmann::json fields = nlohmann::json::parse(R"({"AmountLabelFormat": "Buy {1}"})");
    FieldReader reader(context, fields, "Row", "UpgradeButton.");
    try {
        ReadFieldsOf(button, reader);
        FAIL() << "a format without the amount must be refused";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("UpgradeButton.AmountLabelFormat"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace Brackwell::Dockmere::Upgrades::Testing

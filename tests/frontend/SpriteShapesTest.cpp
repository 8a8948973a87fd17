// Which sprite names have a vector drawing: the names the shipped UI and the
// product icons use, in any case and with or without an "Icon" suffix; any
// other name has none, so its image stays a plain rectangle.
#include <gtest/gtest.h>

#include <string>

#include "frontend/SpriteShapes.hpp"

namespace Brackwell::Frontend {
namespace {

TEST(SpriteShapesTest, ShippedAndProductSpriteNamesFindTheirDrawingAndOthersNone) {
    const std::pair<std::string, SpriteShape> cases[] = {
        {"MoneyIcon", SpriteShape::Coin},         {"Coin", SpriteShape::Coin},
        {"TutorialHand", SpriteShape::Hand},      {"SettingsIcon", SpriteShape::Cog},
        {"JoystickBackground", SpriteShape::Ring}, {"JoystickStick", SpriteShape::Knob},
        {"SuitcaseIcon", SpriteShape::Suitcase},  {"pass", SpriteShape::Pass},
        {"CRATE", SpriteShape::Crate},            {"FishIcon", SpriteShape::Fish},
        {"BinIcon", SpriteShape::Bin},            {"Upgrade", SpriteShape::Upgrade},
        {"", SpriteShape::None},                  {"Icon", SpriteShape::None},
        {"Panel", SpriteShape::None},             {"MoneyIconIcon", SpriteShape::None},
        {"Money Icon", SpriteShape::None},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(FindSpriteShape(name), expected) << "'" << name << "'";
    }
}

} // namespace
} // namespace Brackwell::Frontend

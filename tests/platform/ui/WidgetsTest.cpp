/*
 * Checks edge rules of the UI widgets on a live fixture scene: values forced into range, alpha and
 * interaction flags combined from parent to child, the end of a button's click stream, and
 * conversion between enum names and values. The tests build their widgets through the fixture and
 * share its engine and canvas, so a setting changed on the canvas affects the widgets below it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/platform/ui/UiFixture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {
class WidgetsTest : public UiTest {};
} // namespace

TEST_F(WidgetsTest, FillAmountAndGroupAlphaStayWithinZeroToOne) {
    auto& image = *Widget("Bar", {100, 10}).GetComponent<Image>();
    // Each pair is a given value and the value that must be read back. NaN needs its own row
    // because it fails ordered comparisons, so a plain clamp could let it through; here it has to
    // become 0, while infinity becomes 1.
    const std::pair<float, float> cases[] = {{-0.5f, 0},  {0, 0},   {0.25f, 0.25f},
                                             {1, 1},      {7, 1},   {std::numeric_limits<float>::quiet_NaN(), 0},
                                             {std::numeric_limits<float>::infinity(), 1}};
    for (auto [given, expected] : cases) {
        image.SetFillAmount(given);
        EXPECT_EQ(image.FillAmount(), expected) << "fill amount set to " << given;
    }
    auto& group = engine.CreateObject("Group").AddComponent<CanvasGroup>();
    for (auto [given, expected] : cases) {
        group.SetAlpha(given);
        EXPECT_EQ(group.Alpha(), expected) << "group alpha set to " << given;
    }
}

TEST_F(WidgetsTest, GroupAlphaMultipliesDownTheTreeAndDisabledGroupsDoNotCount) {
    auto& outer = Widget("Outer", {100, 100});
    auto& inner = Widget("Inner", outer, {50, 50});
    outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(0.5f);
    // Both groups are enabled, so the result is 0.5 x 0.5 = 0.25. With the inner one disabled
    // below, just the outer 0.5 is left.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.25f);
    innerGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.5f);
}

TEST_F(WidgetsTest, ButtonClicksOnlyWhileItCanBeInteractedWith) {
    auto& object = Widget("Buy", {100, 100});
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    auto subscription = button.OnClickAsObservable().Subscribe([&](const Unit&) { ++clicks; });

    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    EXPECT_FALSE(button.Click()) << "not interactable";
    // Each condition is restored before the next is broken, so a refused click has a single
    // possible cause.
    button.SetInteractable(true);

    auto& group = canvas->GetGameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_FALSE(button.Click()) << "a canvas group above turns interaction off";
    group.SetInteractable(true);

    object.SetActive(false);
    EXPECT_FALSE(button.Click()) << "inactive";
    object.SetActive(true);

    EXPECT_TRUE(button.Click());
    // The first and last clicks count; the three refused ones in between must not have reached the
    // subscriber.
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, DestroyingAButtonCompletesItsClickStream) {
    auto& object = Widget("Close", {100, 100});
    bool completed = false;
    auto subscription =
        object.AddComponent<Button>().OnClickAsObservable().Subscribe([](const Unit&) {}, {}, [&] { completed = true; });
    Destroy(object);
    Frame();
    EXPECT_TRUE(completed) << "an awaiting caller would otherwise wait forever";
}

TEST_F(WidgetsTest, EnumNamesRoundTrip) {
    for (auto name : TextAlignmentNames) EXPECT_EQ(ToString(*ParseTextAlignment(name)), name);
    for (auto name : CanvasRenderModeNames) EXPECT_EQ(ToString(*ParseCanvasRenderMode(name)), name);
    EXPECT_FALSE(ParseTextAlignment("Middle"));
    EXPECT_FALSE(ParseCanvasRenderMode("overlay")) << "names are case-sensitive";
}

TEST_F(WidgetsTest, CanvasRejectsAnUnusableScreenSize) {
    // Zero, negative and NaN each take a different path through a range check: NaN would pass a
    // test written as size <= 0.
    for (Vector2 size : {Vector2{0, 100}, Vector2{100, -1}, Vector2{std::nanf(""), 100}}) {
        EXPECT_THROW(canvas->SetScreenSize(size), ArgumentOutOfRange);
    }
    EXPECT_EQ(canvas->ScreenSize(), (Vector2{ScreenWidth, ScreenHeight})) << "a rejected size changes nothing";
}

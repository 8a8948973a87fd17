// A canvas with a reference resolution scales its layout with the screen:
// the scale factor follows the match rule, rects anchored to the corners keep
// their place and share of the screen, and pointer hits land on what is drawn.
#include <gtest/gtest.h>

#include <limits>

#include "tests/platform/ui/UiFixture.hpp"
#include "platform/core/Exceptions.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

// Adds an event system fed by a simulated pointer to the UI fixture, so a test can set the canvas
// scale and then press at screen positions.
class CanvasScalerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& object = engine.CreateKeptObject("EventSystem");
        events = &object.AddComponent<EventSystem>();
        events->SetPointer(pointer);
    }

    // A rect anchored at one corner of the canvas (anchor and pivot alike).
    RectTransform& Corner(const std::string& name, Vector2 corner, Vector2 size, Vector2 position) {
        // With anchor and pivot on the same corner, the position is the offset from the canvas
        // corner to the matching corner of the rect. For the top right, {-25, -15} leaves a gap of
        // 25 units at the right and 15 at the top.
        auto& rect = Rect(name, size, position);
        rect.SetAnchors(corner, corner);
        rect.SetPivot(corner);
        rect.GetGameObject().AddComponent<Image>();
        return rect;
    }

    std::shared_ptr<PointerDevice> pointer = std::make_shared<PointerDevice>();
    // Owned by its game object; null until SetUp has run.
    EventSystem* events = nullptr;
};

} // namespace

TEST_F(CanvasScalerTest, TheScaleFactorFollowsTheMatchRule) {
    struct Case {
        Vector2 Screen, Reference;
        CanvasScaleMatch Match;
        float Expected;
    };
    // Expand takes the smaller of the two ratios, so the whole reference area fits: 360 x 640
    // against 1280 x 720 gives min(0.28125, 0.889) = 0.28125. Width and Height each use their own
    // ratio. A zero in the reference turns scaling off and leaves the factor at 1.
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, CanvasScaleMatch::Expand, 1.0f},
        {{640, 360}, {1280, 720}, CanvasScaleMatch::Expand, 0.5f},
        {{2560, 1440}, {1280, 720}, CanvasScaleMatch::Expand, 2.0f},
        {{360, 640}, {1280, 720}, CanvasScaleMatch::Expand, 360.0f / 1280},
        {{360, 640}, {1280, 720}, CanvasScaleMatch::Width, 360.0f / 1280},
        {{360, 640}, {1280, 720}, CanvasScaleMatch::Height, 640.0f / 720},
        {{640, 360}, {0, 0}, CanvasScaleMatch::Expand, 1.0f},
        {{640, 360}, {1280, 0}, CanvasScaleMatch::Width, 1.0f},
    };
    for (const Case& c : cases) {
        canvas->SetScreenSize(c.Screen);
        canvas->SetReferenceResolution(c.Reference);
        canvas->SetScaleMatch(c.Match);
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.Expected)
            << c.Screen.x << "x" << c.Screen.y << " for " << c.Reference.x << "x" << c.Reference.y << " by "
            << ToString(c.Match);
        // The canvas size is in canvas units, so multiplying by the factor must give the screen
        // back: 640 pixels at 0.5 are 1280 units.
        EXPECT_FLOAT_EQ(canvas->CanvasSize().x * canvas->ScaleFactor(), c.Screen.x);
    }
    auto& world = MakeCanvas("World", CanvasRenderMode::WorldSpace);
    world.SetReferenceResolution({100, 100});
    EXPECT_EQ(world.ScaleFactor(), 1.0f) << "a world-space canvas is placed by its transform, not the screen";

    EXPECT_THROW(canvas->SetReferenceResolution({-1, 720}), ArgumentOutOfRange);
    EXPECT_THROW(canvas->SetReferenceResolution({std::numeric_limits<float>::infinity(), 720}), ArgumentOutOfRange);
    // {1280, 0} is what the last table case left behind, so this depends on the order of the
    // cases.
    EXPECT_EQ(canvas->ReferenceResolution(), (Vector2{1280, 0})) << "a rejected size changes nothing";
}

TEST_F(CanvasScalerTest, AtHalfTheReferenceEveryCornerElementStaysOnScreenAtHalfSize) {
    canvas->SetReferenceResolution({1280, 720});
    canvas->SetScreenSize({640, 360});
    // Laid out for 1280x720: a counter at the top left, a button at the top
    // right, a hand at the bottom centre.
    auto& counter = Corner("Counter", {0, 1}, {220, 80}, {20, -20});
    auto& button = Corner("Button", {1, 1}, {90, 90}, {-25, -15});
    auto& hand = Corner("Hand", {0.5f, 0}, {160, 160}, {0, 60});

    struct Expected {
        RectTransform* Rect;
        UiRect Screen;
    };
    // Each rect is worked out in the 1280 x 720 layout and then halved. The counter spans x 20 to
    // 240 and y 620 to 700 there, which becomes 10 to 120 and 310 to 350 on screen.
    const Expected expected[] = {
        {&counter, {{10, 360 - 50}, {120, 350}}},
        {&button, {{640 - 57.5f, 360 - 52.5f}, {627.5f, 352.5f}}},
        {&hand, {{320 - 40, 30}, {360, 110}}},
    };
    for (const Expected& e : expected) {
        auto rect = e.Rect->ScreenRect();
        // The rect is optional, so this has to stop the test before the values are read.
        ASSERT_TRUE(rect) << e.Rect->GetGameObject().Name();
        EXPECT_NEAR(rect->Min.x, e.Screen.Min.x, 1e-3) << e.Rect->GetGameObject().Name();
        EXPECT_NEAR(rect->Min.y, e.Screen.Min.y, 1e-3) << e.Rect->GetGameObject().Name();
        EXPECT_NEAR(rect->Max.x, e.Screen.Max.x, 1e-3) << e.Rect->GetGameObject().Name();
        EXPECT_NEAR(rect->Max.y, e.Screen.Max.y, 1e-3) << e.Rect->GetGameObject().Name();
        EXPECT_TRUE(rect->Min.x >= 0 && rect->Min.y >= 0 && rect->Max.x <= 640 && rect->Max.y <= 360)
            << e.Rect->GetGameObject().Name() << " lies inside the 640x360 screen";
    }
    EXPECT_EQ(canvas->GetGameObject().GetComponent<RectTransform>()->RectSize(), (Vector2{1280, 720}))
        << "the canvas keeps its reference size in its own units";
}

TEST_F(CanvasScalerTest, APointerHitAtTheScaledPlaceReachesTheButton) {
    canvas->SetReferenceResolution({1280, 720});
    canvas->SetScreenSize({640, 360});
    auto& button = Corner("Button", {1, 1}, {90, 90}, {-25, -15}).GetGameObject();
    Record(button, "button");

    // Drawn at x 582.5..627.5, y 307.5..352.5; unscaled it would sit at
    // x 525..615, y 255..345.
    auto hit = events->Raycast({620, 350});
    ASSERT_TRUE(hit && hit->Target);
    EXPECT_EQ(hit->Target->Name(), "Button");
    // The reverse case, inside the unscaled place only. A result without a target counts as a miss
    // just as an empty one does.
    auto miss = events->Raycast({540, 270});
    EXPECT_FALSE(miss && miss->Target) << "where the unscaled button would be, nothing is hit";

    // Press and release fall in separate frames, so the event system sees each state once. The
    // pointer has not been over the button in an earlier frame, so Enter comes first.
    pointer->Press({600, 330});
    Frame();
    pointer->Release();
    Frame();
    EXPECT_EQ(journal, (Journal{"button.Enter", "button.Down", "button.Up", "button.Click"}));
    // {605, 330} is the centre of the drawn button. It lies 22.5 pixels left of and below the
    // top-right pivot, and dividing by the factor 0.5 gives 45 units on each axis.
    auto local = RectTransform::ScreenToLocal(*button.GetComponent<RectTransform>(), {605, 330}, nullptr);
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, -45, 1e-3) << "the button's centre is half its 90 units from its top-right pivot";
    EXPECT_NEAR(local->y, -45, 1e-3);
}

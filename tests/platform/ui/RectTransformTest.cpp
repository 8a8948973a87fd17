/*
 * Checks rect geometry in both directions: from anchors, pivot, size and position to a rectangle
 * on the screen, and from a screen point back into a rect's own coordinates. Overlay rects convert
 * with no camera, while a world-space canvas needs a camera ray to meet its plane. Conversions
 * return optionals, so the tests cover the cases without an answer as well as the numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/ui/UiFixture.hpp"
#include "platform/core/Transform.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

class RectTransformTest : public UiTest {};

::testing::AssertionResult Near(const std::optional<Vector2>& actual, Vector2 expected) {
    // An absent point has to be handled first, since the lines below dereference it.
    if (!actual) return ::testing::AssertionFailure() << "no point, expected (" << expected.x << ", " << expected.y << ")";
    // Compares the distance between the points rather than each axis, with a little slack for
    // float rounding in the transforms.
    if (glm::length(*actual - expected) > 1e-3f) {
        return ::testing::AssertionFailure() << "(" << actual->x << ", " << actual->y << ") instead of (" << expected.x
                                             << ", " << expected.y << ")";
    }
    return ::testing::AssertionSuccess();
}

// Anchors are fractions of the parent, and Size is added to the span between them. With both
// anchors at one point Size is the whole extent; with stretched anchors a negative Size is an
// inset, as 1000 - 40 = 960.
struct LayoutCase {
    const char* Name;
    Vector2 AnchorMin, AnchorMax, Pivot, Size, Position;
    UiRect Expected;
};

} // namespace

TEST_F(RectTransformTest, ScreenRectFollowsAnchorsPivotAndPosition) {
    // The screen is 1000 x 2000.
    const LayoutCase cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {{450, 975}, {550, 1025}}},
        {"offset from centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, -20}, {{460, 955}, {560, 1005}}},
        {"bottom-left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {5, 5}, {{5, 5}, {205, 105}}},
        {"top-right corner, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {0, 0}, {{800, 1900}, {1000, 2000}}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {0, 0}, {{20, 30}, {980, 1970}}},
        {"stretched across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 300}, {0, 0}, {{0, 0}, {1000, 300}}},
    };
    // Offset from centre: the anchor (500, 1000) plus (10, -20) puts the pivot at (510, 980), and
    // half of 100 x 50 to either side gives (460, 955) to (560, 1005). Stretched with insets: 960
    // x 1940 about (500, 1000) gives (20, 30) to (980, 1970).
    for (const auto& c : cases) {
        auto& rect = Rect(c.Name, c.Size, c.Position);
        // Set after size and position, so the expected values also need SetAnchors to leave both
        // numbers as they are.
        rect.SetAnchors(c.AnchorMin, c.AnchorMax);
        rect.SetPivot(c.Pivot);
        auto screen = rect.ScreenRect();
        ASSERT_TRUE(screen) << c.Name;
        EXPECT_TRUE(Near(screen->Min, c.Expected.Min)) << c.Name << " min";
        EXPECT_TRUE(Near(screen->Max, c.Expected.Max)) << c.Name << " max";
    }
}

TEST_F(RectTransformTest, ScreenToLocalInvertsNestedOffsetsAndScales) {
    auto& panel = Rect("Panel", {400, 400}, {100, 0});
    panel.GetGameObject().GetTransform().SetLocalScale({2, 2, 1});
    auto& inner = Rect("Inner", panel.GetGameObject(), {100, 100}, {50, 25});
    // With the pivot at its lower left corner, Inner extends only up and to the right of the point
    // worked out below.
    inner.SetPivot({0, 0});

    // Inner's pivot: panel centre (600, 1000) + 2 * (50, 25).
    EXPECT_TRUE(Near(RectTransform::ScreenToLocal(inner, {700, 1050}, nullptr), {0, 0}));
    // (720, 1010) is (20, -40) from the pivot on screen; halved by the panel's scale it is (10,
    // -20). The next line runs the same pair the other way.
    EXPECT_TRUE(Near(RectTransform::ScreenToLocal(inner, {720, 1010}, nullptr), {10, -20}));
    EXPECT_TRUE(Near(inner.LocalToCanvas({10, -20}), {720, 1010}));
    auto screen = inner.ScreenRect();
    ASSERT_TRUE(screen);
    // The pivot (700, 1050) plus 2 * (100, 100).
    EXPECT_TRUE(Near(screen->Max, {900, 1250})) << "the parent's scale doubles the child's extent";
}

TEST_F(RectTransformTest, ScreenToLocalHasNoAnswerOffCanvasOrThroughAZeroScale) {
    auto& loose = engine.CreateObject("Loose").AddComponent<RectTransform>();
    EXPECT_FALSE(RectTransform::ScreenToLocal(loose, {10, 10}, nullptr)) << "a rect on no canvas";
    EXPECT_FALSE(loose.ScreenRect());

    auto& hidden = Rect("Hidden", {100, 100});
    // A zero scale puts every local point on the same screen point, so there is no way back. The
    // child below keeps its own scale of one and fails through its parent.
    hidden.GetGameObject().GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(RectTransform::ScreenToLocal(hidden, AtCentre(), nullptr)) << "a rect scaled to nothing";
    auto& child = Rect("Child", hidden.GetGameObject(), {10, 10});
    EXPECT_FALSE(RectTransform::ScreenToLocal(child, AtCentre(), nullptr)) << "under a rect scaled to nothing";
}

TEST_F(RectTransformTest, WorldSpaceCanvasMeetsTheCameraRayWithItsPlane) {
    auto& world = MakeCanvas("World", CanvasRenderMode::WorldSpace);
    // MakeCanvas adds just a Canvas, so this relies on the canvas object having a RectTransform.
    auto& worldRect = *world.GetGameObject().GetComponent<RectTransform>();
    worldRect.SetSize({200, 100});
    world.GetGameObject().GetTransform().SetLocalPosition({300, 400, 5});
    world.GetGameObject().GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    auto& camera = engine.CreateObject("Camera").AddComponent<OrthoCamera>();

    // World (310, 390) is canvas (20, -20) through the canvas's half scale.
    EXPECT_TRUE(Near(RectTransform::ScreenToLocal(worldRect, {310, 390}, &camera), {20, -20}));
    EXPECT_FALSE(RectTransform::ScreenToLocal(worldRect, {310, 390}, nullptr)) << "a world canvas needs a camera";
    // The ray keeps z = -10 and never reaches the plane at z = 5. With the direction set to -Z
    // further down, the line would cross the plane only at a negative distance.
    camera.Direction = {1, 0, 0};
    EXPECT_FALSE(RectTransform::ScreenToLocal(worldRect, {310, 390}, &camera)) << "a ray parallel to the plane";
    camera.Direction = {0, 0, -1};
    EXPECT_FALSE(RectTransform::ScreenToLocal(worldRect, {310, 390}, &camera)) << "the plane behind the camera";
}

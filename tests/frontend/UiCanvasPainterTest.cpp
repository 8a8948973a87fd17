// The UI canvas as the window draws it: what is collected from the scenes
// (order, colours, alpha, fill, the flip to top-left pixels) and, offscreen,
// that an image and a text land on the expected pixels.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "tests/frontend/GlTestSupport.hpp"
#include "frontend/ImGuiLayer.hpp"
#include "frontend/Renderer.hpp"
#include "frontend/Screenshot.hpp"
#include "frontend/UiCanvasPainter.hpp"
#include "frontend/Window.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/IRenderCamera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Brackwell::Frontend {
namespace {

using namespace Brackwell::Platform;
using Item = UiCanvasPainter::Item;
using ItemKind = UiCanvasPainter::ItemKind;

// Drives the painter by building canvases, images and texts in a real engine and asking it for the
// list of items it would draw at a given window size. A test lays out elements in bottom-left
// canvas units and then compares the collected items, which hold top-left window pixels.
// Collecting also hands the window's size to the canvases, so it has to run before a canvas is
// asked for its size. The last test takes the longer path through window, renderer and ImGui layer
// and reads the painted pixels back.
constexpr glm::ivec2 Window{320, 240};

// googletest builds a new fixture for each test, so canvases left by one test can't show up in the
// items of another.
class UiCanvasTest : public testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        // A fatal failure here makes googletest skip the test body, so no test goes on to create
        // objects without its scene.
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }

    // Makes a root object with a canvas. A kept one goes into the engine's kept bucket instead of
    // the scene, which the draw order test needs to tell the two apart.
    Canvas& MakeCanvas(const std::string& name, int sortOrder = 0, bool kept = false) {
        GameObject& object = kept ? engine.CreateKeptObject(name) : engine.CreateObject(name);
        auto& canvas = object.AddComponent<Canvas>();
        canvas.SetSortOrder(sortOrder);
        return canvas;
    }
    // A rect with its bottom-left corner at `corner` of the parent's bottom-left, in canvas pixels.
    RectTransform& Rect(const std::string& name, GameObject& parent, glm::vec2 corner, glm::vec2 size) {
        auto& rect = engine.CreateObject(name, &parent).AddComponent<RectTransform>();
        // With both anchors and the pivot at zero, the anchored position is the rect's own
        // bottom-left corner and the size is its full size, so expected pixels can be worked out
        // directly from the arguments.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(corner);
        rect.SetSize(size);
        return rect;
    }
    // Returns the image rather than its rect, so that a test can go on to set a sprite or a fill
    // on it.
    Image& ImageAt(const std::string& name, GameObject& parent, glm::vec2 corner, glm::vec2 size, Color colour) {
        auto& image = Rect(name, parent, corner, size).GetGameObject().AddComponent<Image>();
        image.SetColor(colour);
        return image;
    }

    // Has to stay declared before the painter, which is constructed from it; members are destroyed
    // in reverse, so the engine also outlives the painter.
    Engine engine;
    UiCanvasPainter painter{engine};
};

TEST_F(UiCanvasTest, CanvasesTakeTheWindowSizeAndRectsFlipToTopLeftPixels) {
    Canvas& canvas = MakeCanvas("Canvas");
    ImageAt("Box", canvas.GetGameObject(), {10, 20}, {30, 40}, {1, 0, 0, 1});
    auto items = painter.Collect(Window);
    EXPECT_EQ(canvas.ScreenSize(), (Vector2{320, 240}));
    ASSERT_EQ(items.size(), 1u);
    // The flip turns the rect's top edge into Min.y: 240 - (20 + 40) = 180. Its bottom edge gives
    // Max.y, 240 - 20 = 220.
    EXPECT_EQ(items[0].Min, (glm::vec2{10, 240 - 60})) << "bottom-left y 20 + 40 high is 60 from the bottom";
    EXPECT_EQ(items[0].Max, (glm::vec2{40, 240 - 20}));

    auto resized = painter.Collect({640, 480});
    EXPECT_EQ(canvas.ScreenSize(), (Vector2{640, 480}));
    EXPECT_EQ(resized[0].Min.y, 480 - 60) << "a resized window moves what is anchored to the bottom";
    EXPECT_TRUE(painter.Collect({0, 0}).empty()) << "a zero-sized (minimised) window draws nothing";
}

TEST_F(UiCanvasTest, AScalingCanvasDrawsItsLayoutAtTheWindowsScaleAndCarriesSpriteNames) {
    Canvas& canvas = MakeCanvas("Canvas");
    // Layout sizes now count in reference units, and the scale is the window divided by this
    // resolution: 320 / 640 and 240 / 480 both give 0.5.
    canvas.SetReferenceResolution({640, 480});
    Image& icon = ImageAt("Icon", canvas.GetGameObject(), {10, 20}, {30, 40}, {1, 0, 0, 1});
    icon.SetSprite("MoneyIcon");
    auto& label = Rect("Label", canvas.GetGameObject(), {100, 100}, {200, 60}).GetGameObject().AddComponent<Text>();
    label.SetText("100");
    label.SetFontSize(40);

    // 320x240 is half of 640x480: every rect, position and font halves.
    auto items = painter.Collect(Window);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Min, (glm::vec2{5, 240 - 30}));
    EXPECT_EQ(items[0].Max, (glm::vec2{20, 240 - 10}));
    EXPECT_EQ(items[0].Sprite, "MoneyIcon");
    // The label's top edge is at 100 + 60 = 160 units, so 80 pixels above the bottom after
    // halving.
    EXPECT_EQ(items[1].Min, (glm::vec2{50, 240 - 80}));
    EXPECT_FLOAT_EQ(items[1].FontSize, 20);

    // Expand: a 640x240 window is held by its height, so the layout is still
    // at half scale and the extra width is extra room.
    auto wide = painter.Collect({640, 240});
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[0].Max, (glm::vec2{20, 240 - 10}));
    // The scale is the smaller of 640 / 640 and 240 / 480, so 0.5, and the canvas becomes 640 /
    // 0.5 = 1280 units wide while its height stays 480.
    EXPECT_FLOAT_EQ(canvas.CanvasSize().x, 1280);
}

TEST_F(UiCanvasTest, DrawOrderIsSortOrderThenSceneOrderThenHierarchyWithLaterSiblingsAbove) {
    // The canvases are created out of their expected drawing order: the highest sort order comes
    // first, and the kept canvas comes before the scene's at the same sort order. Plain creation
    // order would therefore fail the comparison below.
    Canvas& top = MakeCanvas("Top", 5);
    Canvas& kept = MakeCanvas("Kept", 0, true);
    Canvas& first = MakeCanvas("First", 0);
    auto& parent = ImageAt("Parent", first.GetGameObject(), {0, 0}, {100, 100}, {1, 1, 1, 1}).GetGameObject();
    ImageAt("Child", parent, {0, 0}, {10, 10}, {1, 1, 1, 1});
    ImageAt("Sibling", first.GetGameObject(), {0, 0}, {20, 20}, {1, 1, 1, 1});
    ImageAt("OnKept", kept.GetGameObject(), {0, 0}, {30, 30}, {1, 1, 1, 1});
    ImageAt("OnTop", top.GetGameObject(), {0, 0}, {40, 40}, {1, 1, 1, 1});
    auto& hidden = ImageAt("Hidden", first.GetGameObject(), {0, 0}, {50, 50}, {1, 1, 1, 1}).GetGameObject();
    hidden.SetActive(false);
    auto& world = MakeCanvas("World");
    // The fixture's painter has no camera, so this canvas should add nothing to the list.
    world.SetRenderMode(CanvasRenderMode::WorldSpace);
    ImageAt("InWorld", world.GetGameObject(), {0, 0}, {60, 60}, {1, 1, 1, 1});

    std::vector<float> widths;
    // Each image above has a width of its own, so the widths alone tell which element sits at
    // which place in the order. Give a new element an unused width.
    for (const Item& item : painter.Collect(Window)) widths.push_back(item.Max.x - item.Min.x);
    EXPECT_EQ(widths, (std::vector<float>{100, 10, 20, 30, 40}))
        << "parent, its child, the later sibling, the kept bucket's canvas, the higher sort order; "
           "no inactive or world-space element";
}

TEST_F(UiCanvasTest, ColourAlphaMultipliesByEveryEnabledCanvasGroupAndFillAndTextCarryOver) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& panel = Rect("Panel", canvas.GetGameObject(), {0, 0}, {200, 200}).GetGameObject();
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& inner = Rect("Inner", panel, {0, 0}, {200, 200}).GetGameObject();
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    // A second group on the same object as an enabled one. Had its alpha of 0 been counted, the
    // bar would be fully transparent and missing from the items.
    auto& off = inner.AddComponent<CanvasGroup>();
    off.SetAlpha(0);
    off.SetEnabled(false);
    Image& bar = ImageAt("Bar", inner, {0, 0}, {100, 10}, {0.2f, 0.4f, 0.6f, 0.8f});
    bar.SetFillAmount(0.25f);
    auto& label = Rect("Label", canvas.GetGameObject(), {0, 100}, {100, 50}).GetGameObject().AddComponent<Text>();
    label.SetText("42");
    label.SetFontSize(20);
    label.SetAlignment(TextAlignment::TopRight);
    label.SetColor({0, 1, 0, 1});
    // The scale has to reach both the rect and the font: 100 x 50 becomes 200 x 100, and font size
    // 20 becomes 40.
    label.GetGameObject().GetTransform().SetLocalScale({2, 2, 1});
    ImageAt("Clear", canvas.GetGameObject(), {0, 0}, {5, 5}, {1, 1, 1, 0});

    auto items = painter.Collect(Window);
    ASSERT_EQ(items.size(), 2u) << "a fully transparent image is skipped";
    EXPECT_EQ(items[0].Kind, ItemKind::Rect);
    // The groups multiply along the parent chain, from the bar's own 0.8 through Inner and Panel:
    // 0.8 * 0.5 * 0.5 = 0.2. The colour channels are left as they were set.
    EXPECT_FLOAT_EQ(items[0].Colour.a, 0.8f * 0.25f) << "two enabled groups at 0.5; the disabled one counts not";
    EXPECT_FLOAT_EQ(items[0].Colour.b, 0.6f);
    EXPECT_FLOAT_EQ(items[0].Fill, 0.25f);
    EXPECT_EQ(items[1].Kind, ItemKind::Text);
    EXPECT_EQ(items[1].Text, "42");
    EXPECT_FLOAT_EQ(items[1].FontSize, 40) << "the label is drawn at its scale";
    EXPECT_EQ(items[1].Horizontal, TextAlign::End);
    EXPECT_EQ(items[1].Vertical, TextAlign::Start);
    EXPECT_EQ(items[1].Max - items[1].Min, (glm::vec2{200, 100}));
}

// A camera fixed at the origin looking along +Z, 90 degrees high.
class FixedCamera final : public IRenderCamera {
public:
    // Sets just the field of view; position and rotation are RenderView's defaults, on which the
    // expected pixels below depend.
    RenderView CurrentView() const override {
        RenderView view;
        view.VerticalFovDegrees = 90.0f;
        return view;
    }
};

TEST_F(UiCanvasTest, WorldSpaceCanvasesAreSeenThroughTheCameraFarOnesFirstAndTheirTextsRimmed) {
    // A second painter over the same engine. The fixture's painter has no camera, so the two can
    // be compared on the same canvases.
    UiCanvasPainter seen{engine, std::make_shared<FixedCamera>()};
    // A toast 100 x 50 units at a hundredth scale (1 x 0.5 m), centred 4 m
    // ahead; another twice as far; one behind the camera.
    auto toast = [&](const std::string& name, Vector3 at) -> Text& {
        Canvas& canvas = MakeCanvas(name);
        canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
        canvas.GetTransform().SetLocalPosition(at);
        canvas.GetTransform().SetLocalScale(Vector3(0.01f));
        canvas.GetGameObject().GetComponent<RectTransform>()->SetSize({100, 50});
        auto& label = engine.CreateObject("Label", &canvas.GetGameObject()).AddComponent<RectTransform>();
        // Anchors at opposite corners with a size of zero stretch the label over its whole canvas,
        // so the text's item has the toast's own bounds.
        label.SetAnchors({0, 0}, {1, 1});
        label.SetSize({0, 0});
        auto& text = label.GetGameObject().AddComponent<Text>();
        text.SetText(name);
        text.SetFontSize(40);
        return text;
    };
    // Near is created before Far, so creation order would list it first; the expected order can
    // come only from the distance to the camera.
    toast("Near", {0, 0, 4});
    toast("Far", {0, 0, 8});
    toast("Behind", {0, 0, -4});
    Canvas& hud = MakeCanvas("Hud");

    EXPECT_TRUE(painter.Collect(Window).empty()) << "without a camera world-space canvases are not drawn";
    auto items = seen.Collect(Window);
    ASSERT_EQ(items.size(), 2u) << "the canvas behind the camera is left out";
    EXPECT_EQ(items[0].Text, "Far");
    EXPECT_EQ(items[1].Text, "Near") << "the nearer toast is drawn over the farther";
    // 90 degrees over 240 rows: 120 pixels per unit at 1 m; 4 m away a 1 x
    // 0.5 m toast is 30 x 15 pixels around the centre.
    const Item& near = items[1];
    EXPECT_NEAR(near.Min.x, 160 - 15, 0.01f);
    EXPECT_NEAR(near.Max.x, 160 + 15, 0.01f);
    EXPECT_NEAR(near.Min.y, 120 - 7.5f, 0.01f);
    EXPECT_NEAR(near.Max.y, 120 + 7.5f, 0.01f);
    // The toast's 50 units of height cover 15 pixels, which is 0.3 pixels a unit, so font size 40
    // becomes 12. At twice the distance it is 6.
    EXPECT_NEAR(near.FontSize, 40 * 15.0f / 50.0f, 0.01f) << "the text shrinks with the toast's distance";
    EXPECT_TRUE(near.Outlined) << "text over the 3D view has a rim";
    EXPECT_NEAR(items[0].FontSize, near.FontSize / 2, 0.01f);

    // The window paints the two kinds apart, the world's icons between them.
    ImageAt("Counter", hud.GetGameObject(), {0, 0}, {10, 10}, {1, 1, 1, 1});
    // Without a canvas choice both kinds are collected: two toasts and the counter.
    EXPECT_EQ(seen.Collect(Window).size(), 3u);
    EXPECT_EQ(seen.Collect(Window, UiCanvasPainter::Canvases::World).size(), 2u);
    const auto screen = seen.Collect(Window, UiCanvasPainter::Canvases::Screen);
    ASSERT_EQ(screen.size(), 1u);
    EXPECT_EQ(screen[0].Max - screen[0].Min, (glm::vec2{10, 10})) << "only the HUD's counter";
}

TEST_F(UiCanvasTest, AnImageAndATextLandOnTheirPixelsOffscreen) {
    Testing::PinGlDrivers();
    // The class needs its namespace here, because the size constant of the same name hides it
    // inside the unnamed namespace.
    std::unique_ptr<Frontend::Window> window;
    try {
        window = std::make_unique<Frontend::Window>(WindowOptions{"test", Window, true, true, false});
    } catch (const Platform::InvalidOperation& e) {
        GTEST_SKIP() << "No OpenGL 3.3 context can be created here: " << e.what();
    }
    // Renderer and ImGui layer are made after the window, whose OpenGL context they need.
    auto renderer = std::make_unique<Renderer>();
    auto ui = std::make_unique<ImGuiLayer>(*window);

    Canvas& canvas = MakeCanvas("Canvas");
    // A red square 40 px from the left and 30 px above the bottom, half filled.
    ImageAt("Red", canvas.GetGameObject(), {40, 30}, {60, 50}, {1, 0, 0, 1}).SetFillAmount(0.5f);
    // A white label in the top-right quarter.
    auto& label = Rect("Label", canvas.GetGameObject(), {160, 120}, {160, 120}).GetGameObject().AddComponent<Text>();
    label.SetText("MMMM");
    label.SetFontSize(32);
    label.SetColor({1, 1, 1, 1});

    RenderFrame frame;
    // Black makes whatever the canvas leaves unpainted count as dark in the checks below.
    frame.ClearColour = {0, 0, 0, 1};
    window->PollEvents([&](const SDL_Event& e) { ui->ProcessEvent(e); });
    renderer->Draw(frame, window->DrawableSize());
    ui->BeginFrame();
    UiPainter uiPainter = ui->Painter(PaintLayer::UnderPanels);
    painter.Paint(uiPainter, window->Size());
    ui->EndFrame();
    // Captured after the UI frame has ended, so the canvas is in the picture, and before
    // presenting, because a buffer swap leaves the back buffer's contents undefined.
    Screenshot shot = Screenshot::Capture(window->DrawableSize());
    window->Present();

    // The colours are tested against loose limits, so small rounding differences between drivers
    // don't matter.
    auto red = [](glm::u8vec4 p) { return p.r > 200 && p.g < 40 && p.b < 40; };
    auto dark = [](glm::u8vec4 p) { return p.r < 40 && p.g < 40 && p.b < 40; };
    // Top-left rows: the square spans y 240-80 = 160 .. 210, x 40 .. 70 (half of 60).
    EXPECT_TRUE(red(shot.Pixel(45, 165))) << "inside the filled half";
    EXPECT_TRUE(red(shot.Pixel(65, 205)));
    // x 80 is inside the image's rect, 40 to 100, but past the filled part, which ends at 40 + 60
    // * 0.5 = 70.
    EXPECT_TRUE(dark(shot.Pixel(80, 185))) << "the unfilled half";
    EXPECT_TRUE(dark(shot.Pixel(45, 155))) << "above the square";
    EXPECT_TRUE(dark(shot.Pixel(45, 215))) << "below the square";
    int whiteInLabel = 0, whiteElsewhere = 0;
    for (int y = 0; y < Window.y; ++y) {
        for (int x = 0; x < Window.x; ++x) {
            glm::u8vec4 p = shot.Pixel(x, y);
            // The conditional picks which of the two counters is incremented. The label's rect,
            // 160 to 320 across and 120 to 240 up from the bottom, is the region x >= 160, y < 120
            // from the top.
            if (p.r > 200 && p.g > 200 && p.b > 200) (x >= 160 && y < 120 ? whiteInLabel : whiteElsewhere)++;
        }
    }
    EXPECT_GT(whiteInLabel, 50) << "the text is drawn in its rect";
    EXPECT_EQ(whiteElsewhere, 0) << "and nowhere else";

    // Released in reverse order of creation, so that the window and its context are still there
    // when the other two clean up.
    ui.reset();
    renderer.reset();
    window.reset();
}

} // namespace
} // namespace Brackwell::Frontend

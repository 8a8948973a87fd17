// Renders offscreen (SDL_VIDEODRIVER=offscreen, EGL, Mesa's software
// rasteriser) and checks the pixels that come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <unistd.h>
#include <glm/gtc/matrix_transform.hpp>
#include <imgui.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include "tests/frontend/GlTestSupport.hpp"
#include "frontend/ImGuiLayer.hpp"
#include "frontend/Renderer.hpp"
#include "frontend/Screenshot.hpp"
#include "frontend/UiPainter.hpp"
#include "frontend/Window.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Frontend {
namespace {

namespace fs = std::filesystem;

// The window size of the fixture. Many probe positions and pixel counts below are worked out from
// it, so changing it means reworking them.
constexpr glm::ivec2 Size{320, 240};
// The blue of 0.4 comes back as 102 of 255, the value the PNG test expects near the top of the
// picture.
const glm::vec4 Sky{0.1f, 0.1f, 0.4f, 1.0f};

// The scale applies first and the move second, so the position is where the shape's centre ends
// up: a box scaled by 1.5 at height 1 spans 0.25 to 1.75.
glm::mat4 Placed(glm::vec3 position, glm::vec3 scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// Camera one unit up, five back, looking along +Z at a red box on green ground.
RenderFrame BoxOnGround() {
    RenderFrame frame;
    frame.ClearColour = Sky;
    frame.Camera.Position = {0, 1, -5};
    frame.Items.push_back({ShapeKind::Plane, Placed({0, 0, 0}, {100, 1, 100}), {0.2f, 0.7f, 0.2f, 1}});
    // The box's centre is at the camera's height and straight ahead, so it covers the middle
    // pixel.
    frame.Items.push_back({ShapeKind::Box, Placed({0, 1, 0}, {1.5f, 1.5f, 1.5f}), {1, 0, 0, 1}});
    return frame;
}

// Lighting changes the exact shade, so this and the next check test for a dominant channel, not a
// fixed colour.
bool Reddish(glm::u8vec4 p) { return p.r > 150 && p.g < 80 && p.b < 80; }
bool Greenish(glm::u8vec4 p) { return p.g > 120 && p.g > p.r + 40 && p.g > p.b + 40; }

// std::to_string turns the byte channels into numbers; streaming them directly would print them as
// characters.
std::string Describe(glm::u8vec4 p) {
    return "rgba(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) +
           "," + std::to_string(p.a) + ")";
}

// Gives each test its own window, renderer, ImGui layer and scratch folder path. Render draws one
// complete frame and returns its pixels, and a test then checks those pixels or the renderer's
// statistics for the last frame.
class OffscreenRenderTest : public testing::Test {
protected:
    void SetUp() override {
        // An empty string means the window, renderer and UI layer were created; otherwise the text
        // says why not. Skipping here keeps the test body from running, but TearDown still runs,
        // with _folder still empty.
        if (auto why = Testing::OpenGlTestWindow(Size, _window, _renderer, _ui); !why.empty()) {
            GTEST_SKIP() << "No OpenGL 3.3 context can be created here: " << why;
        }
        // The process id and test name keep runs that happen at the same time out of each other's
        // files. The folder is cleared of leftovers but not created, so a test that needs it must
        // make it or rely on the writer to do so.
        _folder = fs::temp_directory_path() /
                  ("dockmere_frontend_" + std::to_string(::getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_folder);
    }

    void TearDown() override {
        // ImGui and the renderer free GL objects, so they go before the window.
        _ui.reset();
        _renderer.reset();
        _window.reset();
        // The overload with an error code does not throw on a file system error, so a failed
        // clean-up does not fail the test.
        std::error_code ec;
        fs::remove_all(_folder, ec);
    }

    // One whole frame: events, 3D pass, UI, read back before presenting.
    Screenshot Render(const RenderFrame& frame,
                      const std::function<void(UiPainter&)>& paint = {}) {
        // ImGui has to see the events before its frame begins in order to act on them in that
        // frame.
        _window->PollEvents([this](const SDL_Event& e) { _ui->ProcessEvent(e); });
        _renderer->Draw(frame, _window->DrawableSize());
        _ui->BeginFrame();
        // A painter can only be had between BeginFrame and EndFrame; asking outside a frame
        // throws.
        auto painter = _ui->Painter();
        // Labels are laid out in window pixels, while the 3D pass above uses the drawable size;
        // the two can differ on high-density displays.
        Renderer::DrawLabels(frame, _window->Size(), painter);
        if (paint) {
            paint(painter);
        }
        _ui->EndFrame();
        // Captured after EndFrame so that the UI is in the picture, and before Present because the
        // back buffer's contents are undefined once the buffers are swapped.
        auto shot = Screenshot::Capture(_window->DrawableSize());
        _window->Present();
        return shot;
    }

    // The window is declared first and so destroyed last, the same order that TearDown follows by
    // hand.
    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<ImGuiLayer> _ui;
    fs::path _folder;
};

TEST_F(OffscreenRenderTest, BoxOnGroundSurvivesThePngRoundTrip) {
    auto shot = Render(BoxOnGround());
    // Neither the scratch folder nor its shots subfolder exists yet, so WritePng has to create the
    // missing parents.
    auto path = _folder / "shots" / "box.png";
    shot.WritePng(path);

    int w = 0, h = 0, channels = 0;
    // Asks for four channels whatever the file holds, which is why the lookup below steps by 4
    // bytes. The pointer is null when decoding fails, and unique_ptr then skips the deleter.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load(path.string().c_str(), &w, &h, &channels, 4), &stbi_image_free);
    ASSERT_TRUE(pixels) << "PNG does not decode: " << stbi_failure_reason();
    ASSERT_EQ(w, Size.x);
    ASSERT_EQ(h, Size.y);
    // Row 0 is the top of the picture. Pixel 160,120 in a 320-wide image starts at byte (120 * 320
    // + 160) * 4 = 154240.
    auto at = [&](int x, int y) {
        const stbi_uc* p = pixels.get() + (y * w + x) * 4;
        return glm::u8vec4(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(Reddish(at(w / 2, h / 2))) << "centre is " << Describe(at(w / 2, h / 2));
    // Ground near the bottom and sky near the top together show that the rows were not written
    // upside down.
    EXPECT_TRUE(Greenish(at(w / 2, h - 3))) << "bottom is " << Describe(at(w / 2, h - 3));
    EXPECT_TRUE(Greenish(at(5, h - 3))) << "bottom left is " << Describe(at(5, h - 3));
    glm::u8vec4 top = at(w / 2, 2);
    EXPECT_NEAR(top.b, 102, 3) << "top should be sky, is " << Describe(top);
    EXPECT_EQ(top.a, 255);
    // The += appends without a separator, giving box.png.partial. No such file may be left beside
    // the finished picture.
    EXPECT_FALSE(fs::exists(fs::path(path) += ".partial"));
}

TEST_F(OffscreenRenderTest, FaceTowardsTheCameraIsTheLitOneForEveryShapeAndMirror) {
    // A hidden front face would show the unlit inside instead.
    for (auto shape : {ShapeKind::Box, ShapeKind::Sphere, ShapeKind::Capsule, ShapeKind::Cylinder}) {
        // A scale with an odd number of negative factors mirrors the shape and reverses its
        // triangle winding, so the renderer has to allow for that when culling back faces. The
        // second scale mirrors x, the third mirrors z.
        for (glm::vec3 scale : {glm::vec3(1.5f), glm::vec3(-1.5f, 1.5f, 1.5f), glm::vec3(2, 0.8f, -1)}) {
            RenderFrame frame;
            frame.ClearColour = {0, 0, 0, 1};
            frame.Camera.Position = {0, 1, -5};
            frame.Items.push_back({shape, Placed({0, 1, 0}, scale), {1, 0, 0, 1}});
            auto centre = Render(frame).Pixel(Size.x / 2, Size.y / 2);
            EXPECT_TRUE(Reddish(centre)) << "shape " << int(shape) << " scale " << scale.x << ","
                                         << scale.y << "," << scale.z << ": " << Describe(centre);
        }
    }
}

TEST_F(OffscreenRenderTest, ShapesSharingAMeshAndStateDrawInOneCallAndUnseenOnesAreSkipped) {
    RenderFrame frame;
    frame.ClearColour = {0, 0, 0, 1};
    frame.Camera.Position = {0, 1, -5};
    // A row of 40 boxes and 40 spheres in view, 30 boxes behind the camera and
    // 30 far off to the side.
    for (int i = 0; i < 40; ++i) {
        // Eight columns at x -4 to 3 and five rows at z 0 to 4, with the spheres one unit above
        // the boxes.
        frame.Items.push_back({ShapeKind::Box, Placed({float(i % 8) - 4.0f, 0.5f, float(i / 8)}, glm::vec3(0.3f)), {1, 0, 0, 1}});
        frame.Items.push_back({ShapeKind::Sphere, Placed({float(i % 8) - 4.0f, 1.5f, float(i / 8)}, glm::vec3(0.3f)), {0, 1, 0, 1}});
    }
    for (int i = 0; i < 30; ++i) {
        // The camera stands at z -5 looking along +Z, so boxes from z -10 backwards are behind it.
        frame.Items.push_back({ShapeKind::Box, Placed({0, 1, -10.0f - float(i)}, glm::vec3(1)), {1, 0, 0, 1}});
        frame.Items.push_back({ShapeKind::Box, Placed({200.0f + float(i), 1, 10}, glm::vec3(1)), {1, 0, 0, 1}});
    }
    Render(frame);
    const Renderer::Stats& stats = _renderer->LastStats();
    // 30 boxes behind and 30 to the side are culled, which leaves 40 boxes and 40 spheres as 80
    // instances.
    EXPECT_EQ(stats.Culled, 60u);
    EXPECT_EQ(stats.Instances, 80u);
    // Boxes; spheres near and small enough to take either tessellation.
    EXPECT_LE(stats.DrawCalls, 3u);
}

TEST_F(OffscreenRenderTest, ShapesAtTheEdgeOfTheViewAndFarAwayStillDraw) {
    struct Case {
        const char* Name;
        ShapeKind Shape;
        glm::vec3 Position;
        glm::vec3 Scale;
        glm::ivec2 Pixel;
    } cases[] = {
        // Its centre is outside the view; its near half is in the picture's left edge.
        {"box across the left edge", ShapeKind::Box, {-3.7f, 1, 0}, glm::vec3(2.0f), {2, Size.y / 2}},
        // Far off, a few pixels wide: the coarse mesh.
        {"distant sphere", ShapeKind::Sphere, {0, 1, 120}, glm::vec3(4.0f), {Size.x / 2, Size.y / 2}},
        {"distant capsule", ShapeKind::Capsule, {0, 1, 120}, glm::vec3(4.0f), {Size.x / 2, Size.y / 2}},
        {"near sphere", ShapeKind::Sphere, {0, 1, 0}, glm::vec3(2.0f), {Size.x / 2, Size.y / 2}},
    };
    // Each case gets a frame of its own, so a Culled count of 0 speaks for that one shape.
    for (const auto& c : cases) {
        RenderFrame frame;
        frame.ClearColour = {0, 0, 0, 1};
        frame.Camera.Position = {0, 1, -5};
        frame.Items.push_back({c.Shape, Placed(c.Position, c.Scale), {1, 0, 0, 1}});
        auto pixel = Render(frame).Pixel(c.Pixel.x, c.Pixel.y);
        EXPECT_TRUE(Reddish(pixel)) << c.Name << ": " << Describe(pixel);
        EXPECT_EQ(_renderer->LastStats().Culled, 0u) << c.Name;
    }
    // Two spheres in one frame: radius 2 at distance 125 and radius 1 at distance 5. They use the
    // same shape, so only their size on screen can separate them.
    RenderFrame far;
    far.Camera.Position = {0, 1, -5};
    far.Items.push_back({ShapeKind::Sphere, Placed({0, 1, 120}, glm::vec3(4.0f)), {1, 0, 0, 1}});
    far.Items.push_back({ShapeKind::Sphere, Placed({0, 1, 0}, glm::vec3(2.0f)), {1, 0, 0, 1}});
    Render(far);
    EXPECT_EQ(_renderer->LastStats().LowDetail, 1u) << "only the far sphere takes the coarse mesh";
}

TEST_F(OffscreenRenderTest, UiShapesLandAtTheirWindowPixels) {
    RenderFrame frame;
    frame.ClearColour = {0, 0, 0, 1};
    // The first bar fills a quarter of its 100 pixels, from 100 to 125, so the probe at 110 is lit
    // and the one at 150 is not. The second asks for three times its length and must stop at the
    // full 100 to 200.
    auto shot = Render(frame, [](UiPainter& p) {
        p.FillRect({20, 30}, {60, 50}, {0, 0, 1, 1});
        p.FillRectPartial({100, 100}, {200, 120}, {1, 1, 0, 1}, 0.25f, FillOrigin::Left);
        p.FillRectPartial({100, 150}, {200, 170}, {1, 1, 0, 1}, 3.0f, FillOrigin::Right);
        p.Circle({260, 200}, 15, {1, 0, 1, 1});
    });
    // Probe points sit clear of the shapes' edges, where smoothing could blend colours, so exact
    // equality can be asked for.
    struct Probe {
        glm::ivec2 At;
        glm::u8vec4 Expected;
        const char* What;
    } probes[] = {
        {{40, 40}, {0, 0, 255, 255}, "inside the rect, measured from the top left"},
        {{40, 240 - 40}, {0, 0, 0, 255}, "the rect's mirror image (rows flipped)"},
        {{15, 40}, {0, 0, 0, 255}, "left of the rect"},
        {{110, 110}, {255, 255, 0, 255}, "inside the filled quarter"},
        {{150, 110}, {0, 0, 0, 255}, "past the filled quarter"},
        {{195, 160}, {255, 255, 0, 255}, "over-full bar is clamped to full, right end"},
        {{105, 160}, {255, 255, 0, 255}, "over-full bar is clamped to full, left end"},
        {{205, 160}, {0, 0, 0, 255}, "over-full bar does not spill past its rect"},
        {{260, 200}, {255, 0, 255, 255}, "circle centre"},
    };
    for (const auto& probe : probes) {
        EXPECT_EQ(shot.Pixel(probe.At.x, probe.At.y), probe.Expected)
            << probe.What << ": got " << Describe(shot.Pixel(probe.At.x, probe.At.y));
    }
}

TEST_F(OffscreenRenderTest, TextAndLabelsDrawNearTheirAnchors) {
    RenderFrame frame;
    frame.ClearColour = {0, 0, 0, 1};
    frame.Camera.Position = {0, 0, -5};
    // 96 pixels high at 720 rows: 32 in this 240-row window.
    frame.Labels.push_back({{0, 0, 0}, "MMMM", {1, 1, 1, 1}, 96.0f});
    auto shot = Render(frame, [](UiPainter& p) {
        glm::vec2 size = p.MeasureText("MMMM", 24);
        EXPECT_GT(size.x, 40.0f);
        // Text returns the corner where the drawn text begins, so with End alignment its x is the
        // anchor minus the measured width.
        glm::vec2 corner = p.Text({310, 10}, "MMMM", {1, 1, 1, 1}, 24, TextAlign::End);
        EXPECT_NEAR(corner.x, 310 - size.x, 0.5f) << "right-aligned text ends at its anchor";
    });
    // Counts the bright pixels in a rectangle whose right and bottom limits are excluded. The text
    // is white on black, so looking at red alone is enough.
    auto litIn = [&](int x0, int y0, int x1, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                lit += shot.Pixel(x, y).r > 128;
            }
        }
        return lit;
    };
    EXPECT_GT(litIn(140, 105, 180, 135), 20) << "label not drawn at the screen centre";
    EXPECT_GT(litIn(240, 10, 310, 36), 20) << "right-aligned text missing";
    // Besides stray text this catches a flipped picture: the right-aligned line in rows 10 to 36
    // would then appear in rows 204 to 230.
    EXPECT_EQ(litIn(0, 180, 320, 240), 0) << "text drawn where none was asked";
}

TEST_F(OffscreenRenderTest, LabelsScaleWithTheWindowsHeightAndKeepADarkRim) {
    RenderFrame ground;
    ground.ClearColour = {0.9f, 0.8f, 0.6f, 1};
    // This frame is not rendered itself. Only its camera and label go to DrawLabels, so the label
    // size can be worked out for a window size other than the real one.
    RenderFrame labels;
    labels.Camera.Position = {0, 0, -5};
    labels.Labels.push_back({{0, 0, 0}, "MMMM", {1, 1, 1, 1}, 96.0f});
    // The labels laid out for a window of the given size, drawn into this one.
    auto widthOfText = [&](glm::ivec2 windowSize) {
        const Screenshot shot =
            Render(ground, [&](UiPainter& painter) { Renderer::DrawLabels(labels, windowSize, painter); });
        // The start values lie outside the picture, so the first white pixel sets both ends; the
        // width is right minus left.
        int left = shot.Width(), right = -1, dark = 0;
        for (int y = 0; y < shot.Height(); ++y) {
            for (int x = 0; x < shot.Width(); ++x) {
                const glm::u8vec4 p = shot.Pixel(x, y);
                // The ground's channels are about 230, 204 and 153, so it cannot pass for the
                // white text.
                if (p.r > 245 && p.g > 245 && p.b > 245) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
                // Neither the ground nor the white text is this dark, so what counts here is the
                // rim.
                dark += p.r < 80 && p.g < 80;
            }
        }
        EXPECT_GT(dark, 20) << "the rim around light text over light ground";
        return right - left;
    };
    // At 240 rows the label is 96 * 240 / 720 = 32 pixels high, at 120 rows 16. The measured ratio
    // gets some slack because widths are whole pixels and glyph edges are smoothed.
    const int full = widthOfText(Size);
    const int half = widthOfText(Size / 2);
    EXPECT_NEAR(double(full) / double(half), 2.0, 0.25) << "twice the rows, twice the text: " << half << " and " << full;
}

TEST_F(OffscreenRenderTest, BlendedItemShowsWhatIsBehindWhateverTheListOrder) {
    auto frame = BoxOnGround();
    // The half-transparent box stands in front of the red one but comes first in the list. Drawn
    // in list order it could hide the red box by depth, so blended items have to come after the
    // opaque ones.
    frame.Items.insert(frame.Items.begin(),
                       DrawItem{ShapeKind::Box, Placed({0, 1, -2}, {1, 1, 0.2f}), {0, 0, 1, 0.5f}});
    // Nearest to the camera with an alpha of 0, so it must leave no trace. Drawn as white it would
    // raise green, which neither the red box nor the blue glass supplies.
    frame.Items.push_back({ShapeKind::Sphere, Placed({0, 1, -3}, glm::vec3(0.2f)), {1, 1, 1, 0}});
    auto centre = Render(frame).Pixel(Size.x / 2, Size.y / 2);
    EXPECT_GT(centre.r, 60) << "red box hidden behind the glass: " << Describe(centre);
    EXPECT_GT(centre.b, 60) << "glass not drawn: " << Describe(centre);
    EXPECT_LT(centre.g, 60) << "an invisible item was drawn: " << Describe(centre);
}

TEST_F(OffscreenRenderTest, BillboardFacesTheCameraFromAnySide) {
    for (float yawDegrees : {0.0f, 90.0f, -135.0f}) {
        RenderFrame frame;
        frame.ClearColour = {0, 0, 0, 1};
        // Camera and billboard turn together, so the quad stays four units straight ahead. A quad
        // with a fixed facing would be seen edge-on at 90 degrees and miss the centre pixel.
        glm::quat yaw = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
        frame.Camera.Rotation = yaw;
        frame.Billboards.push_back({yaw * glm::vec3(0, 0, 4), {1, 1}, {1, 0.5f, 0, 1}});
        auto centre = Render(frame).Pixel(Size.x / 2, Size.y / 2);
        // An exact match shows that billboards are not shaded by the light: 0.5 comes back as 128.
        EXPECT_EQ(centre, glm::u8vec4(255, 128, 0, 255))
            << "yaw " << yawDegrees << ": " << Describe(centre);
    }
}

TEST_F(OffscreenRenderTest, ResizedWindowRendersAtTheNewSize) {
    _window->SetSize({400, 300});
    EXPECT_EQ(_window->Size(), glm::ivec2(400, 300));
    auto shot = Render(BoxOnGround());
    // The picture has to follow the drawable size after the resize, not the size the renderer was
    // created with.
    EXPECT_EQ(shot.Width(), _window->DrawableSize().x);
    EXPECT_EQ(shot.Height(), _window->DrawableSize().y);
    EXPECT_TRUE(Reddish(shot.Pixel(shot.Width() / 2, shot.Height() / 2)));
    // Each dimension has to be positive; a width of 0 is refused even though the height is valid.
    EXPECT_THROW(_window->SetSize({0, 300}), Platform::ArgumentOutOfRange);
}

TEST_F(OffscreenRenderTest, PanelDrawsAnImGuiWindow) {
    RenderFrame frame;
    frame.ClearColour = {0, 0, 0, 1};
    bool bodyRan = false;
    auto shot = Render(frame, [&](UiPainter& p) {
        ImGui::SetNextWindowPos(ImVec2(10, 10));
        ImGui::SetNextWindowSize(ImVec2(150, 100));
        // The callback adds widgets to the panel's window, and bodyRan proves that Panel really
        // called it.
        p.Panel("Debug", [&] {
            bodyRan = true;
            ImGui::Text("Money");
        });
    });
    EXPECT_TRUE(bodyRan);
    // The panel covers 10,10 to 160,110. This point is inside it and below the line of text, so it
    // shows background only; 250,200 is outside and must stay black.
    EXPECT_NE(shot.Pixel(80, 80), glm::u8vec4(0, 0, 0, 255)) << "panel background missing";
    EXPECT_EQ(shot.Pixel(250, 200), glm::u8vec4(0, 0, 0, 255));
}

TEST_F(OffscreenRenderTest, ClosingTheWindowReachesTheObserverAndPausesFirst) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on failure.
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    int seen = 0;
    // PollEvents shows the raw events to the callback and also returns the translated input, so
    // the one quit must turn up in both.
    auto input = _window->PollEvents([&](const SDL_Event& e) { seen += e.type == SDL_QUIT; });
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(input.AppEvents,
              (std::vector<AppEvent>{{AppEventKind::Pause, true}, {AppEventKind::Quit, false}}));
    EXPECT_TRUE(input.QuitRequested());
}

TEST_F(OffscreenRenderTest, MisuseIsReportedNotIgnored) {
    // No frame has begun at this point, so both Painter here and EndFrame below have to refuse.
    EXPECT_THROW(_ui->Painter(), Platform::InvalidOperation) << "painting outside a frame";
    EXPECT_THROW(ImGuiLayer second(*_window), Platform::InvalidOperation)
        << "a second ImGui layer would share the one context";
    EXPECT_THROW(_ui->EndFrame(), Platform::InvalidOperation);

    // A normal frame must still work after the refused calls, and it supplies the picture for the
    // checks below.
    auto shot = Render(BoxOnGround());
    fs::create_directories(_folder);
    // An ordinary file where a folder is needed makes the write fail whatever rights the test runs
    // with.
    auto blocker = _folder / "file";
    { std::ofstream(blocker) << "x"; }
    EXPECT_THROW(shot.WritePng(blocker / "shot.png"), Platform::InvalidOperation);
    // Valid columns run from 0 to 319, so the width itself is the first one out of range.
    EXPECT_THROW(shot.Pixel(Size.x, 0), Platform::ArgumentOutOfRange);
}

TEST(ScreenshotTest, RejectsPixelDataOfTheWrongSize) {
    // 2 by 2 pixels at four bytes each need 16 bytes; 15 is one short.
    EXPECT_THROW(Screenshot(2, 2, std::vector<std::uint8_t>(15)), Platform::ArgumentOutOfRange);
    // Zero width needs zero bytes, so the empty data matches; the dimension itself must be
    // refused.
    EXPECT_THROW(Screenshot(0, 2, {}), Platform::ArgumentOutOfRange);
}

// Looking down at 45 degrees from six up and six back at the origin, over a
// grey quay.
RenderFrame LookingDownAtTheQuay() {
    RenderFrame frame;
    frame.ClearColour = {0, 0, 0, 1};
    frame.Camera.Position = {0, 6, -6};
    // A positive turn about x tips the +Z view downwards. From 0,6,-6 the line of sight then meets
    // the ground at the origin, which is why tests below read the centre pixel for it.
    frame.Camera.Rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    frame.Items.push_back({ShapeKind::Plane, Placed({0, 0, 0}, {40, 1, 40}), {0.6f, 0.6f, 0.6f, 1}});
    return frame;
}

int Brightness(glm::u8vec4 p) { return int(p.r) + int(p.g) + int(p.b); }

TEST_F(OffscreenRenderTest, BlobShadowDarkensTheGroundUnderACharacterButNotTheCharacter) {
    RenderFrame bare = LookingDownAtTheQuay();
    // A character: a body standing on the origin.
    bare.Items.push_back({ShapeKind::Box, Placed({0, 0.9f, 0}, {0.5f, 1.8f, 0.5f}), {0.9f, 0.5f, 0.1f, 1}});
    // A copy that differs only in the shadow, so any difference between the two pictures comes
    // from it.
    RenderFrame shaded = bare;
    shaded.Shadows.push_back({{0, 0, 0}, 0.8f, 0.5f});

    auto pixelOf = [&](glm::vec3 world) {
        auto at = Renderer::WorldToScreen(bare.Camera, world, _window->Size());
        EXPECT_TRUE(at.has_value());
        return glm::ivec2(*at);
    };
    // The ground just in front of the feet, the body, and ground well clear of the blob.
    const glm::ivec2 feet = pixelOf({0, 0, -0.4f});
    const glm::ivec2 body = pixelOf({0, 1.2f, -0.25f});
    const glm::ivec2 clear = pixelOf({2.5f, 0, 0});

    const Screenshot without = Render(bare);
    const Screenshot with = Render(shaded);
    // The drop has to exceed 60 on the summed scale of 0 to 765, more than rounding could cause.
    EXPECT_LT(Brightness(with.Pixel(feet.x, feet.y)) + 60, Brightness(without.Pixel(feet.x, feet.y)))
        << "the ground at the feet should darken: " << Describe(without.Pixel(feet.x, feet.y)) << " became "
        << Describe(with.Pixel(feet.x, feet.y));
    EXPECT_EQ(with.Pixel(body.x, body.y), without.Pixel(body.x, body.y)) << "the shadow paints over the body";
    EXPECT_EQ(with.Pixel(clear.x, clear.y), without.Pixel(clear.x, clear.y)) << "the shadow spreads past its radius";
    // Soft: halfway out it is lighter than in the middle.
    const glm::ivec2 half = pixelOf({0.5f, 0, 0});
    EXPECT_GT(Brightness(with.Pixel(half.x, half.y)), Brightness(with.Pixel(feet.x, feet.y)))
        << "the blob's edge should be lighter than its middle";
}

TEST_F(OffscreenRenderTest, BlobShadowsDrawInOneCallAndAPileCastsOneBlob) {
    RenderFrame frame = LookingDownAtTheQuay();
    Render(frame);
    // Kept as a number because the next Render replaces the statistics.
    const std::size_t groundCalls = _renderer->LastStats().DrawCalls;
    // Thirty characters in a row, and a pile of ten items on one spot.
    for (int i = 0; i < 30; ++i) frame.Shadows.push_back({{float(i % 6) - 2.5f, 0, float(i / 6) - 2}, 0.3f, 0.4f});
    Render(frame);
    EXPECT_EQ(_renderer->LastStats().DrawCalls, groundCalls + 1) << "every blob in one draw call";
    EXPECT_EQ(_renderer->LastStats().Shadows, 30u);

    RenderFrame one = LookingDownAtTheQuay();
    one.Shadows.push_back({{0, 0, 0}, 0.6f, 0.4f});
    RenderFrame pile = LookingDownAtTheQuay();
    // The strengths fall from 0.4 to 0.22 on the same spot. The result must match the single blob
    // of 0.4, so the strongest counts and the rest add nothing.
    for (int i = 0; i < 10; ++i) pile.Shadows.push_back({{0, 0, 0}, 0.6f, 0.4f - 0.02f * float(i)});
    const glm::u8vec4 single = Render(one).Pixel(Size.x / 2, Size.y / 2);
    // Must be the last frame rendered before the check below, as LastStats describes only the
    // latest one.
    const glm::u8vec4 piled = Render(pile).Pixel(Size.x / 2, Size.y / 2);
    EXPECT_EQ(_renderer->LastStats().Shadows, 1u) << "a pile's blobs on one spot are drawn once";
    EXPECT_NEAR(Brightness(piled), Brightness(single), 3)
        << "a pile is as dark as one item: " << Describe(piled) << " vs " << Describe(single);
}

TEST_F(OffscreenRenderTest, IconShowsAboveItsPile) {
    RenderFrame frame = LookingDownAtTheQuay();
    // A pile one unit high at the origin, its icon a metre over it.
    frame.Items.push_back({ShapeKind::Box, Placed({0, 0.5f, 0}, {1, 1, 1}), {0.2f, 0.4f, 0.9f, 1}});
    const glm::vec3 iconAt{0, 2, 0};
    // 120 pixels across at 720 rows: 40 in this 240-row window.
    frame.Icons.push_back({iconAt, "PassIcon", {1.0f, 0.85f, 0.2f, 1}, {0.1f, 0.1f, 0.1f, 0.9f}, 120.0f});
    const Screenshot shot = Render(frame);

    const glm::vec2 at = *Renderer::WorldToScreen(frame.Camera, iconAt, _window->Size());
    const glm::vec2 pileTop = *Renderer::WorldToScreen(frame.Camera, {0, 1, 0}, _window->Size());
    // Rows grow downwards. The icon is 40 pixels across, so its lower edge is 20 below its centre
    // and must end above the pile's top.
    EXPECT_LT(at.y + 20.0f, pileTop.y) << "the icon should stand clear above the pile";
    int tint = 0, badge = 0;
    // Scans the icon's 40 by 40 square and counts pixels close to the yellow tint and to the dark
    // badge.
    for (int y = int(at.y) - 20; y < int(at.y) + 20; ++y) {
        for (int x = int(at.x) - 20; x < int(at.x) + 20; ++x) {
            const glm::u8vec4 p = shot.Pixel(x, y);
            if (p.r > 200 && p.g > 170 && p.b < 110) ++tint;
            if (p.r < 60 && p.g < 60 && p.b < 60) ++badge;
        }
    }
    EXPECT_GT(tint, 150) << "the pass drawing in its tint over the pile";
    EXPECT_GT(badge, 100) << "the dark badge around the drawing";
    // Twelve rows below the projected top of the pile, where its blue must still show.
    const glm::u8vec4 pile = shot.Pixel(int(pileTop.x), int(pileTop.y) + 12);
    EXPECT_GT(pile.b, pile.r + 60) << "the pile under its icon is still drawn: " << Describe(pile);

    RenderFrame behind = LookingDownAtTheQuay();
    // The camera is at z -6 looking forward and down, so z -10 is behind it. The large size makes
    // a wrongly drawn icon more likely to reach the centre pixel.
    behind.Icons.push_back({{0, 6, -10}, "PassIcon", {1.0f, 0.85f, 0.2f, 1}, {0.1f, 0.1f, 0.1f, 0.9f}, 400.0f});
    const Screenshot empty = Render(behind);
    const Screenshot ground = Render(LookingDownAtTheQuay());
    EXPECT_EQ(empty.Pixel(Size.x / 2, Size.y / 2), ground.Pixel(Size.x / 2, Size.y / 2))
        << "an icon behind the camera is not drawn";
}

// An empty Expected means that the point has no place on the screen.
struct ProjectionCase {
    const char* Name;
    glm::vec3 World;
    std::optional<glm::vec2> Expected;
};

void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.Name; }

class WorldToScreenTest : public testing::TestWithParam<ProjectionCase> {};

TEST_P(WorldToScreenTest, MapsWorldPointsToWindowPixels) {
    CameraView camera;
    // The camera otherwise keeps its defaults, at the origin looking along +Z. Half of 90 degrees
    // has a tangent of 1, so a point lands 50 * x / z pixels right of column 100: x 1 at z 2 gives
    // 125.
    camera.VerticalFovDegrees = 90.0f;
    auto at = Renderer::WorldToScreen(camera, GetParam().World, {200, 100});
    // Stops the test when only one side has a value, so the comparison below does not read an
    // empty optional.
    ASSERT_EQ(at.has_value(), GetParam().Expected.has_value());
    if (at) {
        EXPECT_NEAR(at->x, GetParam().Expected->x, 1e-3f);
        EXPECT_NEAR(at->y, GetParam().Expected->y, 1e-3f);
    }
}

// 90 degrees vertically over 200x100: one unit up at distance one is the top
// edge; one unit right is half a screen height right of centre.
INSTANTIATE_TEST_SUITE_P(
    Camera, WorldToScreenTest,
    testing::Values(ProjectionCase{"Ahead", {0, 0, 5}, glm::vec2(100, 50)},
                    ProjectionCase{"RightIsRight", {1, 0, 2}, glm::vec2(125, 50)},
                    ProjectionCase{"UpIsTowardsRowZero", {0, 1, 1}, glm::vec2(100, 0)},
                    ProjectionCase{"Behind", {0, 0, -3}, std::nullopt}),
    [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace Brackwell::Frontend

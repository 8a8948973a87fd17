// The debug panel drawn offscreen (SDL_VIDEODRIVER=offscreen, Mesa's software
// rasteriser): what shows when F1 toggles it, and how it copes with options
// that misbehave.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "tests/frontend/GlTestSupport.hpp"
#include "frontend/DebugPanelView.hpp"
#include "frontend/ImGuiLayer.hpp"
#include "frontend/Renderer.hpp"
#include "frontend/Screenshot.hpp"
#include "frontend/Window.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/DebugOptions.hpp"

namespace Brackwell::Frontend {
namespace {

using Platform::DebugOptions;
using Platform::DebugOptionsContainer;

constexpr glm::ivec2 Size{320, 240};
// Pure half green, so that Painted can tell untouched background from what the panel draws.
const glm::vec4 Clear{0.0f, 0.5f, 0.0f, 1.0f};

// Repeats matter: a key listed twice stands for two presses within one frame.
InputFrame Pressing(std::initializer_list<Key> keys) {
    InputFrame frame;
    frame.KeysPressed = keys;
    return frame;
}

class DebugPanelViewTest : public testing::Test {
protected:
    void SetUp() override {
        // An empty string means the window, renderer and ImGui layer were all made. Skipping
        // leaves SetUp at once, and TearDown still runs, where resetting empty pointers does no
        // harm.
        if (auto why = Testing::OpenGlTestWindow(Size, _window, _renderer, _ui); !why.empty()) {
            GTEST_SKIP() << "No OpenGL 3.3 context can be created here: " << why;
        }
        // The flag decides whether a panel may show at all; false stands for a build without it.
        _options = std::make_shared<DebugOptions>(true);
        auto products = std::make_shared<DebugOptionsContainer>();
        products->Category = "Products";
        // The getter and setter work on the fixture's _amount, so a test can tell whether drawing
        // alone changed a value.
        products->Fields.push_back({"Amount", [this] { return _amount; }, [this](int v) { _amount = v; }});
        products->Buttons.push_back({"AddMoney", [] {}});
        _options->Register(products);
        _containers.push_back(products);
    }

    // The ImGui layer and the renderer go first, while the window's OpenGL context still exists
    // for them to release what they hold in it.
    void TearDown() override {
        _ui.reset();
        _renderer.reset();
        _window.reset();
    }

    // A few frames, as the window needs one to size itself; the last one's pixels.
    Screenshot Render(DebugPanelView& view, int frames = 3) {
        // Empty until the first capture, so frames must be at least 1 for the dereference at the
        // end.
        std::optional<Screenshot> shot;
        for (int i = 0; i < frames; ++i) {
            // ImGui takes its input at the start of a frame, so the window's events are handed
            // over before BeginFrame.
            _window->PollEvents([this](const SDL_Event& e) { _ui->ProcessEvent(e); });
            RenderFrame frame;
            frame.ClearColour = Clear;
            // The renderer fills the picture with the clear colour first; the panel then goes on
            // top of it.
            _renderer->Draw(frame, _window->DrawableSize());
            _ui->BeginFrame();
            view.Draw();
            _ui->EndFrame();
            // Captured before Present, because the contents of the back buffer are undefined after
            // a swap.
            shot = Screenshot::Capture(_window->DrawableSize());
            _window->Present();
        }
        return *shot;
    }

    // Pixels that are not the clear colour, in the top-left quarter (where the
    // panel opens) and in the rest of the picture.
    static std::pair<int, int> Painted(const Screenshot& shot) {
        int inCorner = 0, elsewhere = 0;
        for (int y = 0; y < shot.Height(); ++y) {
            for (int x = 0; x < shot.Width(); ++x) {
                glm::u8vec4 p = shot.Pixel(x, y);
                // Half green is 127.5 of 255 and may be stored as 127 or 128. The margins accept
                // green from 121 to 134 and red and blue below 8.
                bool clear = p.r < 8 && p.b < 8 && p.g > 120 && p.g < 135;
                if (clear) continue;
                (x < shot.Width() / 2 && y < shot.Height() / 2 ? inCorner : elsewhere)++;
            }
        }
        return {inCorner, elsewhere};
    }

    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<ImGuiLayer> _ui;
    std::shared_ptr<DebugOptions> _options;
    // Keeps the registered containers at hand, so a test can register the same one with other
    // options.
    std::vector<std::shared_ptr<DebugOptionsContainer>> _containers;
    int _amount = 10000;
};

TEST_F(DebugPanelViewTest, F1ShowsTheWindowAndHidesItAgain) {
    DebugPanelView view(_options);
    auto [hiddenCorner, hiddenElsewhere] = Painted(Render(view));
    EXPECT_EQ(hiddenCorner + hiddenElsewhere, 0) << "a hidden panel draws nothing";

    view.OnInput(Pressing({Key::F1}));
    EXPECT_TRUE(view.IsVisible());
    auto [shownCorner, shownElsewhere] = Painted(Render(view));
    // The corner is 160x120, or 19200 pixels, so 2000 is a little over a tenth of it: enough to
    // prove a window without depending on its exact size.
    EXPECT_GT(shownCorner, 2000) << "the panel's window opens at the top left";

    // Another key ahead of F1 in the same frame must not hide the toggle.
    view.OnInput(Pressing({Key::Escape, Key::F1}));
    EXPECT_FALSE(view.IsVisible());
    auto [againCorner, againElsewhere] = Painted(Render(view));
    EXPECT_EQ(againCorner + againElsewhere, 0);

    // Two presses in one frame leave it as it was.
    view.OnInput(Pressing({Key::F1, Key::F1}));
    EXPECT_FALSE(view.IsVisible());
}

// The options hold the same category as in the other tests but are switched off, so neither F1 nor
// a direct SetVisible may bring the panel up.
TEST_F(DebugPanelViewTest, BuildWithoutThePanelNeverShowsIt) {
    auto release = std::make_shared<DebugOptions>(false);
    release->Register(_containers.front());
    DebugPanelView view(release);
    view.OnInput(Pressing({Key::F1}));
    view.SetVisible(true);
    EXPECT_FALSE(view.IsVisible());
    auto [corner, elsewhere] = Painted(Render(view));
    EXPECT_EQ(corner + elsewhere, 0);
}

TEST_F(DebugPanelViewTest, ThrowingOptionIsLoggedAndThePanelStillDraws) {
    auto broken = std::make_shared<DebugOptionsContainer>();
    broken->Category = "Broken";
    // This getter runs while the panel draws. Its exception has to be caught and logged there, or
    // it would leave Draw in the middle of an ImGui frame.
    broken->Fields.push_back({"Value", []() -> int { throw Platform::InvalidOperation("no value"); },
                              [](int) {}});
    _options->Register(broken);
    Platform::LogCapture log;
    DebugPanelView view(_options);
    view.SetVisible(true);
    auto [corner, elsewhere] = Painted(Render(view));
    EXPECT_GT(corner, 2000);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no value"));
    EXPECT_EQ(_amount, 10000) << "drawing alone edits nothing";
}

TEST_F(DebugPanelViewTest, DrawingOutsideAnImGuiFrameIsReported) {
    DebugPanelView view(_options);
    // No BeginFrame has run, so there is no frame to draw into. The view is also still hidden,
    // which means Draw checks for the frame before it considers visibility.
    EXPECT_THROW(view.Draw(), Platform::InvalidOperation);
    EXPECT_THROW(DebugPanelView(nullptr), Platform::ArgumentNull);
}

// A bare ImGui context with no window or GL behind it, so the test moves the
// mouse itself and clicks what the panel drew.
class HeadlessPanel : public testing::Test {
protected:
    void SetUp() override {
        // ImGui makes a new context current only when there is none, so one left by another test
        // would receive everything this fixture sets.
        ASSERT_EQ(ImGui::GetCurrentContext(), nullptr);
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without an ini file no window position is loaded or saved, and the layout can't depend
        // on an earlier run.
        io.IniFilename = nullptr;
        // No back end fills these in. NewFrame needs a valid display size and, after the first
        // frame, a time step above zero.
        io.DisplaySize = ImVec2(640, 480);
        io.DeltaTime = 1.0f / 30.0f;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // The pixels go unused; asking for them builds the font atlas, which NewFrame requires
        // when no renderer has done so.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    void TearDown() override { ImGui::DestroyContext(); }

    // Runs one whole ImGui frame. The mouse is set before NewFrame, which works out hovering and
    // clicks from it; Render closes the frame, and its draw data goes nowhere.
    void Frame(DebugPanelView& view, ImVec2 mouse, bool down) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = mouse;
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        view.Draw();
        ImGui::Render();
    }

    // Press and release over the point, then a frame with the button up.
    void Click(DebugPanelView& view, ImVec2 at) {
        // An ImGui button reports a press when the mouse is released over the item it went down
        // on, so down and up need a frame each at the same point.
        Frame(view, at, true);
        Frame(view, at, false);
    }

    // The middle of the first row under the first category's header, for a
    // panel of one category.
    static ImVec2 FirstRow() {
        // The window is known to ImGui only after it has been drawn once, so callers run some
        // frames first.
        ImGuiWindow* window = ImGui::FindWindowByName(DebugPanelView::WindowTitle);
        EXPECT_NE(window, nullptr);
        // The ASSERT macros can't be used in a function that returns a value, hence the EXPECT and
        // this early return.
        if (window == nullptr) return {};
        const ImGuiStyle& style = ImGui::GetStyle();
        // The height of a framed widget, used for both the header and the row. With ImGui's
        // default 13 px font and style it is 13 + 2 * 3 = 19, and the point lies 19 + 8 + 19 + 4 +
        // 9.5 = 59.5 px below the window's top.
        const float row = ImGui::GetFontSize() + style.FramePadding.y * 2.0f;
        return ImVec2(window->Pos.x + style.WindowPadding.x + 4.0f,
                      window->Pos.y + window->TitleBarHeight() + style.WindowPadding.y + row +
                          style.ItemSpacing.y + row / 2.0f);
    }
};

TEST_F(HeadlessPanel, ButtonPressRunsItsCallbackOnlyWhenApplied) {
    auto options = std::make_shared<DebugOptions>(true);
    std::vector<std::string> presses;
    auto rate = std::make_shared<DebugOptionsContainer>();
    // rate is already reset when the press runs, so the callback needs another way to reach its
    // container, and a weak pointer gives it one without adding an owner.
    std::weak_ptr<DebugOptionsContainer> weakRate = rate;
    rate->Category = "Rate App";
    rate->Buttons.push_back({"RequestRateApp", [&] {
                                 presses.push_back("rate");
                                 // Leaving the panel from its own press is fine.
                                 options->Remove(weakRate.lock());
                             }});
    options->Register(rate);
    DebugPanelView view(options);
    view.SetVisible(true);
    // Two frames to lay the auto-sized window out.
    Frame(view, ImVec2(-1, -1), false);
    // The mouse at (-1, -1) is outside the display, so nothing is hovered while the layout
    // settles.
    Frame(view, ImVec2(-1, -1), false);

    const ImVec2 button = FirstRow();
    // A frame with the button up fills HoveredId, so a misplaced point fails at the next line and
    // not later as a missing press.
    Frame(view, button, false);
    ASSERT_NE(ImGui::GetCurrentContext()->HoveredId, 0u) << "nothing under the first row";
    Click(view, button);
    EXPECT_TRUE(presses.empty()) << "a press waits for the game's next frame";
    ASSERT_TRUE(view.HasPending());

    rate.reset(); // the panel's reference is the last one
    // The callback removes the very container that owns it, so the container has to stay alive
    // until the call returns.
    view.ApplyPending();
    EXPECT_EQ(presses, std::vector<std::string>{"rate"});
    EXPECT_TRUE(options->Categories().empty());
    view.ApplyPending();
    EXPECT_EQ(presses.size(), 1u) << "a press runs once";
}

TEST_F(HeadlessPanel, TextLinesAreReadEveryFrameAndABrokenOneIsLogged) {
    auto options = std::make_shared<DebugOptions>(true);
    int reads = 0;
    auto trees = std::make_shared<DebugOptionsContainer>();
    trees->Category = "Behaviour Trees";
    // Counts its calls, so a text cached after the first frame would show up as too few reads.
    trees->Texts.push_back({"Task path", [&] {
                                ++reads;
                                return std::string("BtRepeat > WalkTask");
                            }});
    trees->Texts.push_back({"Broken", []() -> std::string { throw Platform::InvalidOperation("no tree"); }});
    options->Register(trees);
    Platform::LogCapture log;
    DebugPanelView view(options);
    view.SetVisible(true);
    Frame(view, ImVec2(-1, -1), false);
    Frame(view, ImVec2(-1, -1), false);
    Frame(view, ImVec2(-1, -1), false);
    EXPECT_EQ(reads, 3) << "the panel shows the text as it is now, frame by frame";
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no tree"));
    EXPECT_FALSE(view.HasPending()) << "reading a text asks nothing of the game";
}

TEST_F(HeadlessPanel, ClosingTheWindowHidesThePanel) {
    auto options = std::make_shared<DebugOptions>(true);
    DebugPanelView view(options);
    view.SetVisible(true);
    // The cross is found from the window's width, so the auto-sized window gets two frames to
    // settle before it is measured.
    Frame(view, ImVec2(-1, -1), false);
    Frame(view, ImVec2(-1, -1), false);
    ImGuiWindow* window = ImGui::FindWindowByName(DebugPanelView::WindowTitle);
    ASSERT_NE(window, nullptr);
    // The close cross sits at the right end of the title bar.
    const float bar = window->TitleBarHeight();
    // Half a bar in from the right edge and down from the top: 9.5 px each way for a 19 px bar,
    // which falls on the cross.
    const ImVec2 cross(window->Pos.x + window->Size.x - bar / 2.0f, window->Pos.y + bar / 2.0f);
    Click(view, cross);
    EXPECT_FALSE(view.IsVisible());
    view.OnInput(Pressing({Key::F1}));
    EXPECT_TRUE(view.IsVisible()) << "F1 brings it back";
}

} // namespace
} // namespace Brackwell::Frontend

#include "frontend/FrontEndRunner.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include <SDL2/SDL.h>

#include "frontend/BrainRenderCamera.hpp"
#include "frontend/FramePacer.hpp"
#include "frontend/FrontEndDisplay.hpp"
#include "frontend/ImGuiLayer.hpp"
#include "frontend/Renderer.hpp"
#include "frontend/Screenshot.hpp"
#include "frontend/UiCanvasPainter.hpp"
#include "frontend/Window.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Frontend {

using namespace Brackwell::Frontend;
using Platform::Engine;

namespace {

constexpr const char* NoDisplayHint = "  without a display, run  dockmere --headless --seconds 5\n"
                                      "  or render offscreen:    dockmere --screenshot shot.png --seconds 5\n";

using Display = FrontEndDisplay;

void ForwardAppEvents(const InputFrame& input, Engine& engine) {
    for (const AppEvent& e : input.AppEvents) {
        switch (e.Kind) {
        case AppEventKind::Pause: engine.QueuePause(e.Value); break;
        case AppEventKind::Focus: engine.QueueFocus(e.Value); break;
        case AppEventKind::Quit: engine.QueueQuit(); break;
        }
    }
}

int RunOrReport(const char* what, const std::function<int()>& run) {
    try {
        return run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dockmere: %s: %s\n", what, e.what());
        return 1;
    }
}

} // namespace

FrontEndRunner::FrontEndRunner(Engine& engine, FrontEndOptions options)
    : _engine(engine), _options(std::move(options)), _step([&engine](double dt) { engine.Step(dt); }), _bridge(engine) {
    auto camera = std::make_shared<BrainRenderCamera>(engine);
    _bridge.SetCamera(camera);
    // World-space canvases (toasts, boards) are seen through the same camera.
    auto canvas = std::make_shared<UiCanvasPainter>(engine, camera);
    _bridge.SetWorldUiPainter([canvas](UiPainter& painter, glm::ivec2 windowSize) {
        canvas->Paint(painter, windowSize, UiCanvasPainter::Canvases::World);
    });
    _bridge.SetUiCanvasPainter([canvas](UiPainter& painter, glm::ivec2 windowSize) {
        canvas->Paint(painter, windowSize, UiCanvasPainter::Canvases::Screen);
    });
}

int FrontEndRunner::RunWindowed() {
    std::optional<Display> display;
    try {
        display.emplace(WindowOptions{"Dockmere", _options.WindowSize, true, false, false});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dockmere: cannot open the window: %s\n%s", e.what(), NoDisplayHint);
        return 1;
    }
    // Without a display SDL falls back to a driver that shows nothing; a game
    // running unseen until killed helps nobody unless that was asked for.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((chosen == nullptr || *chosen == '\0') && (driver == "offscreen" || driver == "dummy")) {
        std::fprintf(stderr, "dockmere: no display to open the window on\n%s", NoDisplayHint);
        return 1;
    }
    return RunOrReport("the window failed", [&] {
        // Off for the zero-length frames run while minimised: nothing shows.
        bool drawFrames = true;
        auto drawing = _engine.Loop().AddCallback(Platform::FramePhase::Render, "Frontend", [&] {
            if (drawFrames) display->Draw(_bridge, _debugPanel.get());
        });
        FramePacer pacer;
        bool minimised = false;
        while (!_engine.IsFinished()) {
            InputFrame input =
                display->TheWindow.PollEvents([&](const SDL_Event& e) { display->Ui.ProcessEvent(e); });
            ForwardAppEvents(input, _engine);
            if (_stopRequested && _stopRequested() && !_engine.IsQuitRequested()) {
                _engine.QueuePause(true);
                _engine.QueueQuit();
            }
            if (_debugPanel) {
                // Presses made while the last frame was drawn reach the game
                // before this frame's update, like the rest of the input.
                _debugPanel->OnInput(input);
                _debugPanel->ApplyPending();
            }
            if (_pointerSink) {
                _pointerSink->OnPointerFrame(input.Pointers, display->Ui.WantsPointer(), display->TheWindow.Size());
            }

            if (display->TheWindow.Paused() || _engine.IsQuitRequested()) {
                if (!minimised || _engine.IsQuitRequested()) {
                    // A zero-length frame hands the engine the pause (and a
                    // quit) without letting game time move.
                    drawFrames = false;
                    _engine.Step(0);
                    drawFrames = true;
                    minimised = true;
                }
                if (_engine.IsFinished()) break;
                SDL_WaitEventTimeout(nullptr, 100);
                // The time spent minimised is not handed out as a frame delta.
                pacer.Reset();
                continue;
            }
            minimised = false;

            int rate = _engine.GetTime().TargetFrameRate();
            pacer.SetTargetFrameRate(rate > 0 ? rate : FallbackFrameRate);
            double dt = pacer.WaitForNextFrame();
            _step(dt);
            if (!_engine.IsFinished()) display->TheWindow.Present();
            if (_options.Seconds && _engine.GetTime().GameTime() + 1e-9 >= *_options.Seconds) {
                _engine.QueuePause(true);
                _engine.QueueQuit();
            }
        }
        return 0;
    });
}

int FrontEndRunner::RunScreenshot() {
    // 0: keep a driver the caller chose (x11 to watch it, say).
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return RunOrReport("cannot take the screenshot", [&] {
        Display display(WindowOptions{"Dockmere", _options.WindowSize, true, true, false});
        // Counted in frames rather than game time, so a game that stops the
        // clock (time scale 0) still finishes.
        const double seconds = _options.Seconds.value_or(FrontEndOptions::DefaultScreenshotSeconds);
        const long long frames = std::max(1LL, (long long)std::ceil(seconds / ScreenshotStep - 1e-6));
        const double lastDt = seconds > 0 ? ScreenshotStep : 0.0;
        long long frame = 0;
        std::optional<Screenshot> shot;
        auto drawing = _engine.Loop().AddCallback(Platform::FramePhase::Render, "Frontend", [&] {
            display.Draw(_bridge, _debugPanel.get());
            // Read back before presenting, which leaves the back buffer undefined.
            if (frame + 1 == frames) shot = Screenshot::Capture(display.TheWindow.DrawableSize());
        });
        bool stopped = false;
        for (; frame < frames && !_engine.IsFinished(); ++frame) {
            if (_stopRequested && _stopRequested()) {
                stopped = true;
                break;
            }
            display.TheWindow.PollEvents([&](const SDL_Event& e) { display.Ui.ProcessEvent(e); });
            _step(lastDt);
            display.TheWindow.Present();
        }
        drawing.Dispose();
        if (stopped) {
            std::fprintf(stderr, "dockmere: stopped before the last frame; no screenshot written\n");
            return 1;
        }
        if (!shot) {
            std::fprintf(stderr, "dockmere: the game quit before the last frame; no screenshot written\n");
            return 1;
        }
        shot->WritePng(_options.ScreenshotPath);
        std::printf("screenshot %dx%d written to %s\n", shot->Width(), shot->Height(),
                    _options.ScreenshotPath.c_str());
        return 0;
    });
}

} // namespace Brackwell::Frontend

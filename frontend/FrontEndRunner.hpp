// Runs the engine with the SDL window: each frame polls the window, passes app
// events to the engine and pointer states to the pointer sink, steps the
// engine, and draws the scene (seen through the camera brain) and the UI
// canvas in the engine's render phase.
// Also the offscreen screenshot run. The game session owns how a frame is
// stepped (its worker policy); the runner calls the step it is given.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "frontend/IPointerSink.hpp"
#include "frontend/DebugPanelView.hpp"
#include "frontend/SceneRenderBridge.hpp"

namespace Brackwell::Platform {
class Engine;
}

namespace Brackwell::Frontend {

struct FrontEndOptions {
    glm::ivec2 WindowSize{1280, 720};
    // Game seconds to run: unset means until the window closes; a screenshot
    // run then takes DefaultScreenshotSeconds.
    std::optional<double> Seconds;
    std::string ScreenshotPath;

    static constexpr double DefaultScreenshotSeconds = 5.0;
};

class FrontEndRunner {
public:
    // One frame of the game with the given delta; by default Engine::Step.
    using StepFunction = std::function<void(double dt)>;

    // Used when the game has not set a target frame rate.
    static constexpr int FallbackFrameRate = 60;
    static constexpr double ScreenshotStep = 1.0 / 30.0;

    // The engine must outlive the runner.
    FrontEndRunner(Platform::Engine& engine, FrontEndOptions options);

    void SetStep(StepFunction step) { _step = std::move(step); }

    // Asked once a frame; true closes the game as a phone does (pause, then
    // quit): a window run ends, a screenshot run stops without a picture.
    void SetStopRequest(std::function<bool()> stopRequested) { _stopRequested = std::move(stopRequested); }

    void SetPointerSink(std::shared_ptr<IPointerSink> sink) { _pointerSink = std::move(sink); }
    Frontend::SceneRenderBridge& Bridge() { return _bridge; }
    // Drawn over everything and toggled by its key in the window; null for none.
    void SetDebugPanel(std::shared_ptr<Frontend::DebugPanelView> panel) { _debugPanel = std::move(panel); }

    // Until the window closes (or --seconds of game time pass). Returns the
    // process exit code; reports a window that cannot open on stderr.
    int RunWindowed();
    // Offscreen, fixed steps, then the PNG of the last frame. Sets
    // SDL_VIDEODRIVER=offscreen unless the caller chose a driver.
    int RunScreenshot();

private:
    Platform::Engine& _engine;
    FrontEndOptions _options;
    StepFunction _step;
    std::function<bool()> _stopRequested;
    Frontend::SceneRenderBridge _bridge;
    std::shared_ptr<IPointerSink> _pointerSink;
    std::shared_ptr<Frontend::DebugPanelView> _debugPanel;
};

} // namespace Brackwell::Frontend

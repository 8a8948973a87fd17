// The dockmere executable: parses options, builds the Engine and runs it in a
// window, headless, or offscreen for a screenshot.
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/AppOptions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/DebugOptions.hpp"

#ifdef DOCKMERE_HAS_FRONTEND
#include "app/FrontEndRunner.hpp"
#include "app/PlaceholderHarbourScene.hpp"
#include "frontend/DebugPanelView.hpp"
#endif

namespace {

using Brackwell::App::AppOptions;
using Brackwell::Platform::Engine;

int RunHeadless(Engine& engine, const AppOptions& options) {
    const double dt = 1.0 / 30.0;
    const double seconds = options.SecondsOrDefault();
    const auto start = std::chrono::steady_clock::now();
    long long frames = 0;
    while (engine.GetTime().GameTime() + 1e-9 < seconds && !engine.IsFinished()) {
        engine.Step(dt);
        ++frames;
    }
    const double gameSeconds = engine.GetTime().GameTime();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("frames %lld, game seconds %.3f, wall seconds %.3f\n", frames, gameSeconds, wall);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    AppOptions options;
    if (int code = Brackwell::App::ParseArguments(argc, argv, options); code >= 0) return code;

    int code = 0;
    {
        Engine engine;
        // Until the project scope binds it, the app owns the panel's model.
        auto debugOptions = std::make_shared<Brackwell::Platform::DebugOptions>();
        if (!engine.StartupSceneName().empty()) engine.LoadStartupScene();
        if (options.Mode == Brackwell::App::RunMode::Headless) {
            code = RunHeadless(engine, options);
        } else {
#ifdef DOCKMERE_HAS_FRONTEND
            Brackwell::App::PlaceholderHarbourScene::AddIfEmpty(engine);
            Brackwell::App::FrontEndRunner runner(engine, options);
            runner.SetDebugPanel(std::make_shared<Brackwell::Frontend::DebugPanelView>(debugOptions));
            code = options.Mode == Brackwell::App::RunMode::Screenshot ? runner.RunScreenshot()
                                                                       : runner.RunWindowed();
#else
            std::fprintf(stderr, "dockmere: built without the window front end; use --headless\n");
            code = 1;
#endif
        }
        // As a phone does before killing an app: pause (saves get written),
        // then quit. A zero-length frame delivers both and tears everything
        // down without adding game time; after a closed window it does nothing.
        if (!engine.IsFinished()) {
            engine.QueuePause(true);
            engine.QueueQuit();
            engine.Step(0);
        }
    }
    return code;
}

// The dockmere executable: parses options, builds the Engine and runs it in a
// window, headless, or offscreen for a screenshot.
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppOptions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/services/DebugOptions.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "shell/startup/ProjectStartup.hpp"

#ifdef DOCKMERE_HAS_FRONTEND
#include "app/FrontEndRunner.hpp"
#include "app/PlaceholderHarbourScene.hpp"
#include "frontend/DebugPanelView.hpp"
#include "app/WindowPointerSink.hpp"
#endif

namespace {

using Brackwell::App::AppOptions;
using Brackwell::Platform::Engine;

// The start-up progress values in the order they were shown.
std::string ProgressText(const std::vector<float>& values) {
    std::string text;
    for (float value : values) {
        if (!text.empty()) text += ' ';
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
        text += buffer;
    }
    return text;
}

// The project's debug options model; until the project scope binds one, the
// app makes its own so the panel still opens.
[[maybe_unused]] std::shared_ptr<Brackwell::Platform::DebugOptions> DebugOptionsOf(Brackwell::Dockmere::Startup::ProjectContext& context) {
    if (auto bound = context.Project().TryResolve<Brackwell::Platform::DebugOptions>()) return bound;
    return std::make_shared<Brackwell::Platform::DebugOptions>();
}

int RunHeadless(Engine& engine, const AppOptions& options) {
    const double dt = 1.0 / 30.0;
    const double seconds = options.SecondsOrDefault();
    const auto start = std::chrono::steady_clock::now();
    long long frames = 0;
    while (engine.GetTime().GameTime() + 1e-9 < seconds && !engine.IsFinished()) {
        engine.Step(dt);
        ++frames;
        // Lets the one worker (the "Configs.json" parse) get its turn, as
        // the frame time of a real device would.
        std::this_thread::yield();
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
        Brackwell::Dockmere::Startup::ProjectContextSettings settings;
        if (!options.ContentDir.empty()) settings.ContentRoot = options.ContentDir;
        settings.PersistentDataPath = options.DataDir;
        std::unique_ptr<Brackwell::Dockmere::Startup::ProjectContext> context;
        try {
            context = std::make_unique<Brackwell::Dockmere::Startup::ProjectContext>(engine, settings);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "dockmere: cannot start: %s\n", e.what());
            return 1;
        }
        context->Start();
        std::vector<float> progress;
        Brackwell::Platform::Disposable progressSubscription;
        if (Brackwell::Platform::Scene* startup = engine.ActiveScene()) {
            if (auto scope = context->SceneContainer(*startup)) {
                if (auto startupSequence = scope->TryResolve<Brackwell::Dockmere::Startup::ProjectStartup>()) {
                    progressSubscription = startupSequence->ProgressValueProp().Subscribe(
                        [&progress](const float& value) { progress.push_back(value); });
                }
            }
        }
        if (options.Mode == Brackwell::App::RunMode::Headless) {
            code = RunHeadless(engine, options);
            std::printf("start-up progress: %s\n", ProgressText(progress).c_str());
        } else {
#ifdef DOCKMERE_HAS_FRONTEND
            Brackwell::App::PlaceholderHarbourScene::AddIfEmpty(engine);
            Brackwell::App::FrontEndRunner runner(engine, options);
            // The one pointer device of the game. The project container should
            // bind pointer->Device() as IPointerDevice once it is built here.
            auto pointer = std::make_shared<Brackwell::App::WindowPointerSink>(engine);
            runner.SetPointerSink(pointer);
            runner.SetDebugPanel(std::make_shared<Brackwell::Frontend::DebugPanelView>(DebugOptionsOf(*context)));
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

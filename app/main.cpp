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
#include "platform/tasks/TaskScheduler.hpp"
#include "platform/core/Scene.hpp"
#include "platform/services/DebugOptions.hpp"
#include "shell/ads/AdNetworkMode.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/products/CommonProductsData.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "shell/startup/ProjectStartup.hpp"

#ifdef DOCKMERE_HAS_FRONTEND
#include "app/FrontEndRunner.hpp"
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

// The project's debug options model, which the cheats fill; a content folder
// whose project binds none still gets a panel of its own.
[[maybe_unused]] std::shared_ptr<Brackwell::Platform::DebugOptions> DebugOptionsOf(Brackwell::Dockmere::Startup::ProjectContext& context) {
    if (auto bound = context.Project().TryResolve<Brackwell::Platform::DebugOptions>()) return bound;
    return std::make_shared<Brackwell::Platform::DebugOptions>();
}

// Each currency with its amount, as "Money 100, ..."; "not loaded" while the
// wallet has not been initialised (a start-up that stopped early).
std::string WalletText(Brackwell::Dockmere::Startup::ProjectContext& context) {
    namespace Products = Brackwell::Dockmere::Products;
    auto storage = context.Project().TryResolve<Products::ICommonProductStorage>();
    auto data = context.Project().TryResolve<Products::CommonProductsData>();
    if (!storage || !data) return "none";
    std::string text;
    for (const auto& currency : data->GetAll()) {
        std::shared_ptr<Brackwell::Dockmere::Persistence::ProductPersistentComponent> amount;
        if (!storage->TryGet(*currency.Id(), amount) || !amount) return "not loaded";
        if (!text.empty()) text += ", ";
        text += currency.Id()->Name() + " " + std::to_string(amount->Value());
    }
    return text.empty() ? "no currencies" : text;
}

Brackwell::Dockmere::Startup::ProjectContextSettings SettingsOf(const AppOptions& options) {
    Brackwell::Dockmere::Startup::ProjectContextSettings settings;
    if (!options.ContentDir.empty()) settings.ContentRoot = options.ContentDir;
    settings.PersistentDataPath = options.DataDir;
    settings.AdNetworkMode = Brackwell::Dockmere::Ads::AdNetworkMode::Parse(options.Ads);
    return settings;
}

int RunHeadless(Engine& engine, const AppOptions& options) {
    const double dt = 1.0 / 30.0;
    const double seconds = options.SecondsOrDefault();
    const auto start = std::chrono::steady_clock::now();
    long long frames = 0;
    while (engine.GetTime().GameTime() + 1e-9 < seconds && !engine.IsFinished()) {
        engine.Step(dt);
        ++frames;
        // The one worker job (the "Configs.json" parse) finishes within the
        // frame, as it would in a real device's frame time, so a run gives the
        // same frames on a loaded machine as on an idle one.
        engine.System<Brackwell::Platform::TaskScheduler>().WaitForWorkers(std::chrono::seconds(10));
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
        Brackwell::Dockmere::Startup::ProjectContextSettings settings = SettingsOf(options);
#ifdef DOCKMERE_HAS_FRONTEND
        // The window feeds the game's one pointer device, which the project binds.
        auto pointer = std::make_shared<Brackwell::App::WindowPointerSink>(engine);
        settings.Pointer = pointer->Device();
#endif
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
            std::printf("wallet: %s\n", WalletText(*context).c_str());
        } else {
#ifdef DOCKMERE_HAS_FRONTEND
            Brackwell::App::FrontEndRunner runner(engine, options);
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

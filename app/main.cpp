// The dockmere executable: parses the options and runs one game session
// headless, in the window, or offscreen for a screenshot.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "app/AppOptions.hpp"
#include "game/session/GameSession.hpp"
#include "game/session/PlayDriver.hpp"
#include "game/session/PlayScript.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "shell/ads/AdNetworkMode.hpp"

#ifdef DOCKMERE_HAS_FRONTEND
#include "frontend/DebugPanelView.hpp"
#include "frontend/FrontEndRunner.hpp"
#include "frontend/WindowPointerSink.hpp"
#include "platform/services/DebugOptions.hpp"
#endif

namespace {

using Brackwell::App::AppOptions;
using Brackwell::App::RunMode;
using namespace Brackwell::Dockmere::Game;

// Set by SIGTERM and SIGINT; the run loops read it once a frame and close the
// game as a phone does, so the save is written.
volatile std::sig_atomic_t StopSignal = 0;

extern "C" void OnStopSignal(int signal) { StopSignal = signal; }

bool StopRequested() { return StopSignal != 0; }

void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // A second signal while the game closes ends the process at once.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// The content folder must hold project.json; saying where it looked beats a
// complaint about one file.
bool CheckContentFolder(const AppOptions& options) {
    const std::filesystem::path root =
        options.ContentDir.empty() ? Brackwell::Platform::ContentLibrary::DefaultRoot() : std::filesystem::path(options.ContentDir);
    std::error_code ec;
    if (std::filesystem::is_regular_file(root / "project.json", ec)) return true;
    const std::filesystem::path shown = std::filesystem::absolute(root, ec);
    std::fprintf(stderr, "dockmere: no game content at %s (it has no project.json); give the content folder with --content DIR\n",
                 (ec ? root : shown).string().c_str());
    return false;
}

GameSessionSettings SettingsOf(const AppOptions& options) {
    GameSessionSettings settings;
    if (!options.ContentDir.empty()) settings.Project.ContentRoot = options.ContentDir;
    settings.Project.PersistentDataPath = options.DataDir;
    settings.Project.AdNetworkMode = Brackwell::Dockmere::Ads::AdNetworkMode::Parse(options.Ads);
    // Only the window is heard.
    settings.Audio = options.Mode == RunMode::Windowed ? SessionAudio::Device : SessionAudio::Silent;
    return settings;
}

// One "name: value" line each, for scripts to read.
void PrintSummary(GameSession& session, std::chrono::steady_clock::time_point start) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("game seconds: %.3f\n", session.GameSeconds());
    std::printf("frames: %lld\n", session.Frames());
    std::printf("wall seconds: %.3f\n", wall);
    std::printf("wallet: %s\n", session.WalletText().c_str());
    for (const std::string& line : session.Summary().Lines()) std::printf("%s\n", line.c_str());
}

// A start-up that stopped has logged its reason (once); the run ends with 1.
int RunHeadless(GameSession& session, const AppOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    session.RunUntil([&session] { return StopRequested() || !session.StartupError().empty(); },
                     options.SecondsOrDefault());
    if (!session.StartupError().empty()) return 1;
    PrintSummary(session, start);
    return 0;
}

// Replays a play script through the play driver, which owns its session. A
// bad script is refused before the game starts (exit 2); a command that
// fails ends the run with 1, naming it.
int RunScript(const AppOptions& options) {
    std::optional<PlayScript> script;
    try {
        script = PlayScript::Load(options.ScriptPath);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dockmere: %s\n", e.what());
        return 2;
    }
    PlayDriver driver(SettingsOf(options));
    try {
        driver.Boot();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dockmere: cannot start: %s\n", e.what());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const DriveResult result = script->Run(driver, std::cout);
    std::cout.flush();
    int code = 0;
    if (!result) {
        std::fprintf(stderr, "dockmere: script %s: %s\n", options.ScriptPath.c_str(), result.Message().c_str());
        code = 1;
    } else {
        PrintSummary(driver.Session(), start);
    }
    driver.Close();
    return code;
}

#ifdef DOCKMERE_HAS_FRONTEND
int RunFrontEnd(GameSession& session, const AppOptions& options) {
    Brackwell::Frontend::FrontEndOptions frontEnd;
    frontEnd.WindowSize = options.WindowSize;
    frontEnd.Seconds = options.Seconds;
    frontEnd.ScreenshotPath = options.ScreenshotPath;
    Brackwell::Frontend::FrontEndRunner runner(session.Engine(), frontEnd);
    runner.SetStep([&session](double dt) { session.Step(dt); });
    runner.SetStopRequest(StopRequested);
    runner.SetPointerSink(std::make_shared<Brackwell::Frontend::WindowPointerSink>(session.Engine(), session.Pointer()));
    // The project's options model, which the cheats fill.
    auto debugOptions = session.Context().Project().TryResolve<Brackwell::Platform::DebugOptions>();
    if (!debugOptions) debugOptions = std::make_shared<Brackwell::Platform::DebugOptions>();
    runner.SetDebugPanel(std::make_shared<Brackwell::Frontend::DebugPanelView>(std::move(debugOptions)));
    const int code = options.Mode == RunMode::Screenshot ? runner.RunScreenshot() : runner.RunWindowed();
    // The start-up screen showed the reason, and it was logged.
    return session.StartupError().empty() ? code : 1;
}
#endif

} // namespace

int main(int argc, char** argv) {
    AppOptions options;
    if (int code = Brackwell::App::ParseArguments(argc, argv, options); code >= 0) return code;
#ifndef DOCKMERE_HAS_FRONTEND
    if (options.Mode != RunMode::Headless) {
        std::fprintf(stderr, "dockmere: built without the window front end; use --headless\n");
        return 1;
    }
#endif
    if (!CheckContentFolder(options)) return 1;
    if (!options.ScriptPath.empty()) return RunScript(options);
    InstallStopHandlers();
    GameSession session(SettingsOf(options));
    try {
        session.Boot();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dockmere: cannot start: %s\n", e.what());
        return 1;
    }
#ifdef DOCKMERE_HAS_FRONTEND
    const int code = options.Mode == RunMode::Headless ? RunHeadless(session, options) : RunFrontEnd(session, options);
#else
    const int code = RunHeadless(session, options);
#endif
    session.Close();
    return code;
}

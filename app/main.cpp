// The dockmere executable: parses the options and runs one game session
// headless, in the window, or offscreen for a screenshot.
#include <chrono>
#include <cstdio>
#include <exception>

#include "app/AppOptions.hpp"
#include "game/session/GameSession.hpp"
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
int RunHeadless(GameSession& session, const AppOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    session.RunFor(options.SecondsOrDefault());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("game seconds: %.3f\n", session.GameSeconds());
    std::printf("frames: %lld\n", session.Frames());
    std::printf("wall seconds: %.3f\n", wall);
    std::printf("wallet: %s\n", session.WalletText().c_str());
    return 0;
}

#ifdef DOCKMERE_HAS_FRONTEND
int RunFrontEnd(GameSession& session, const AppOptions& options) {
    Brackwell::Frontend::FrontEndOptions frontEnd;
    frontEnd.WindowSize = options.WindowSize;
    frontEnd.Seconds = options.Seconds;
    frontEnd.ScreenshotPath = options.ScreenshotPath;
    Brackwell::Frontend::FrontEndRunner runner(session.Engine(), frontEnd);
    runner.SetStep([&session](double dt) { session.Step(dt); });
    runner.SetPointerSink(std::make_shared<Brackwell::Frontend::WindowPointerSink>(session.Engine(), session.Pointer()));
    // The project's options model, which the cheats fill.
    auto debugOptions = session.Context().Project().TryResolve<Brackwell::Platform::DebugOptions>();
    if (!debugOptions) debugOptions = std::make_shared<Brackwell::Platform::DebugOptions>();
    runner.SetDebugPanel(std::make_shared<Brackwell::Frontend::DebugPanelView>(std::move(debugOptions)));
    return options.Mode == RunMode::Screenshot ? runner.RunScreenshot() : runner.RunWindowed();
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

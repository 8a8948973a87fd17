// The window's frame time with the shipped game: the default level booted
// through the game session and drawn offscreen at 1280x720 by the front end
// (the 3D pass, icons and labels, the UI canvas, finished on the GPU), one
// 1/60 s frame of play at a time with an idle player; then the busy harbour
// (bench/BusyHarbour.hpp) with the scripted player at work, and that harbour
// crowded to about 40 passengers and 8 assistants with walkers, each also on
// the full level (every unlock open, both crews' carriers hired). Prints the mean
// and worst frame and the share the drawing takes. Target: a frame within
// 16.7 ms (60 frames a second) on the software rasteriser.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <SDL2/SDL_opengl.h>
#include <unistd.h>

#include "bench/BusyHarbour.hpp"
#include "frontend/FrontEndDisplay.hpp"
#include "frontend/FrontEndRunner.hpp"
#include "game/session/GameSession.hpp"
#include "platform/core/Engine.hpp"

namespace {

using namespace Brackwell;
using Clock = std::chrono::steady_clock;

constexpr double TargetMilliseconds = 1000.0 / 60.0;
constexpr int WarmFrames = 30;
constexpr int MeasuredFrames = 300;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Draws frames of the running session as the window does, into the state's
// counters; beforeFrame runs ahead of each step (a scripted player). False
// (and the benchmark skipped) when no display can be made.
bool MeasureWindowFrames(benchmark::State& state, Dockmere::Game::GameSession& session,
                         const std::function<void()>& beforeFrame) {
    // The runner sets the bridge up as the window has it: the camera
    // brain's view and the UI canvas.
    Frontend::FrontEndRunner runner(session.Engine(), Frontend::FrontEndOptions{});
    std::optional<Frontend::FrontEndDisplay> display;
    try {
        display.emplace(Frontend::WindowOptions{"bench", {1280, 720}, false, true, false});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return false;
    }
    Clock::duration drawn{};
    auto drawing = session.Engine().Loop().AddCallback(Platform::FramePhase::Render, "Bench", [&] {
        const auto start = Clock::now();
        display->Draw(runner.Bridge(), nullptr);
        glFinish();
        drawn = Clock::now() - start;
    });
    double total = 0, worst = 0, drawTotal = 0, drawWorst = 0;
    for (int i = 0; i < WarmFrames + MeasuredFrames; ++i) {
        if (beforeFrame) beforeFrame();
        const auto start = Clock::now();
        session.Step(1.0 / 60.0);
        display->TheWindow.Present();
        const double ms = Milliseconds(Clock::now() - start);
        if (i < WarmFrames) continue;
        total += ms;
        worst = std::max(worst, ms);
        drawTotal += Milliseconds(drawn);
        drawWorst = std::max(drawWorst, Milliseconds(drawn));
    }
    drawing.Dispose();
    const auto& stats = display->TheRenderer.LastStats();
    state.counters["frames"] = MeasuredFrames;
    state.counters["mean_ms"] = total / MeasuredFrames;
    state.counters["worst_ms"] = worst;
    state.counters["draw_mean_ms"] = drawTotal / MeasuredFrames;
    state.counters["draw_worst_ms"] = drawWorst;
    state.counters["target_ms"] = TargetMilliseconds;
    state.counters["instances"] = double(stats.Instances);
    state.counters["culled"] = double(stats.Culled);
    state.counters["draw_calls"] = double(stats.DrawCalls);
    state.counters["shadows"] = double(stats.Shadows);
    return true;
}

void BM_WindowFrameWithTheDefaultLevel(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto folder = std::filesystem::temp_directory_path() / ("dockmere-bench-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    for (auto _ : state) {
        Dockmere::Game::GameSessionSettings settings;
        settings.Project.PersistentDataPath = folder;
        if (!std::getenv("DOCKMERE_CONTENT_DIR")) settings.Project.ContentRoot = DOCKMERE_SOURCE_CONTENT;
        Dockmere::Game::GameSession session(settings);
        session.Boot();
        session.RunUntil([&session] { return session.Engine().FindScene("Gameplay") != nullptr || !session.StartupError().empty(); }, 30.0);
        if (!session.StartupError().empty()) {
            state.SkipWithError(session.StartupError().c_str());
            break;
        }
        // A few seconds in, so passengers walk and piles fill.
        session.RunFor(5.0);
        if (!MeasureWindowFrames(state, session, {})) break;
        session.Close();
    }
    std::filesystem::remove_all(folder);
}

// The busy harbour (bench/BusyHarbour.hpp) drawn the same way, the scripted
// player at work.
void BM_WindowFrameWithTheBusyHarbour(benchmark::State& state) {
    const bool crowded = state.range(0) != 0;
    const bool fullLevel = state.range(1) != 0;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto folder = std::filesystem::temp_directory_path() / ("dockmere-bench-window-busy-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    for (auto _ : state) {
        Dockmere::Game::GameSessionSettings settings;
        settings.Project.PersistentDataPath = folder;
        if (!std::getenv("DOCKMERE_CONTENT_DIR")) settings.Project.ContentRoot = DOCKMERE_SOURCE_CONTENT;
        Dockmere::Bench::BusyHarbour busy(settings, fullLevel);
        if (!busy.Error.empty()) {
            state.SkipWithError(busy.Error.c_str());
            break;
        }
        auto& session = busy.Driver.Session();
        // The crowded form makes up the 40 passengers and 8 assistants with
        // walking passengers, as the headless benchmark does.
        std::unique_ptr<Dockmere::Bench::Walkers> walkers;
        if (crowded) {
            const auto now = Dockmere::Bench::CountCrowd(*session.Engine().FindScene("Gameplay"));
            walkers = std::make_unique<Dockmere::Bench::Walkers>(
                busy.Driver, std::max(0, 40 - now.Passengers) + std::max(0, 8 - now.Assistants));
        }
        const bool measured = MeasureWindowFrames(state, session, [&busy, &walkers] {
            busy.Player->Update();
            if (walkers) walkers->Update();
        });
        const auto crowd = Dockmere::Bench::CountCrowd(*session.Engine().FindScene("Gameplay"));
        state.counters["passengers"] = crowd.Passengers;
        state.counters["target_passengers"] = 40;
        state.counters["assistants"] = crowd.Assistants;
        state.counters["target_assistants"] = 8;
        walkers.reset();
        busy.Close();
        if (!measured) break;
    }
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(BM_WindowFrameWithTheDefaultLevel)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_WindowFrameWithTheBusyHarbour)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->ArgNames({"crowded", "full"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1});

BENCHMARK_MAIN();

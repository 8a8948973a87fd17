// The shipped game run headless with its default level for 10 game minutes,
// one 1/30 s frame at a time, with an idle player: the wall time of each
// frame, mean and worst. Target: the simulation at least 1,000 times faster
// than real time, under 33 us of CPU per 1/30 s frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "game/session/GameSession.hpp"

namespace {

using namespace Brackwell::Dockmere::Game;

constexpr double GameMinutes = 10.0;
constexpr double TargetMicroseconds = 33.0;

void BM_HeadlessDefaultLevelTenGameMinutes(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("dockmere-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        GameSessionSettings settings;
        settings.Project.PersistentDataPath = folder;
        if (!std::getenv("DOCKMERE_CONTENT_DIR")) settings.Project.ContentRoot = DOCKMERE_SOURCE_CONTENT;
        GameSession session(settings);
        session.Boot();
        // The start-up scene's loading is not what is measured.
        session.RunUntil([&session] { return session.Engine().FindScene("Gameplay") != nullptr || !session.StartupError().empty(); }, 30.0);
        if (!session.StartupError().empty()) {
            state.SkipWithError(session.StartupError().c_str());
            break;
        }
        const long long frames = static_cast<long long>(GameMinutes * 60.0 / GameSession::FrameStep);
        double total = 0.0;
        double worst = 0.0;
        for (long long i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            session.Step();
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            total += us;
            worst = std::max(worst, us);
        }
        state.counters["frames"] = double(frames);
        state.counters["mean_us_per_frame"] = total / double(frames);
        state.counters["worst_us_per_frame"] = worst;
        state.counters["target_mean_us"] = TargetMicroseconds;
        state.counters["times_real_time"] = (GameSession::FrameStep * 1e6) / (total / double(frames));
        session.Close();
    }
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(BM_HeadlessDefaultLevelTenGameMinutes)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();

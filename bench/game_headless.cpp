// The shipped game run headless with its default level for 10 game minutes,
// one 1/30 s frame at a time, with an idle player: the wall time of each
// frame, mean and worst, and the CPU time per frame. Target: the simulation
// at least 1,000 times faster than real time, under 33 us of CPU per 1/30 s
// frame.
//
// Then, from that game: the process's peak resident memory (target under
// 40 MB), and the game's own save file written (Save, as the pause writes it;
// target under 1 ms) and read back into a fresh store (Init, as the next
// start reads it; target under 2 ms), each the mean of many runs.
//
// The busy harbour: the same level after the tutorial, played by the
// scripted player (game/session/HarbourAutoPlayer) with its assistants
// until the carriers' room and the kiosk are open and a carrier is hired,
// then 10 more game minutes measured frame by frame as above, with the
// passengers and assistants in the harbour counted (the target load is about
// 40 passengers and 8 assistants; the counters say what the level holds),
// and that game's save and load. Its full-level form (full=1) starts from a
// save with every unlock open and both crews' carriers hired, so both
// departure areas, both counters and every station run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "bench/BusyHarbour.hpp"
#include "foundation/persistence/LocalPersistenceStorageService.hpp"
#include "foundation/persistence/PersistentComponentRegistry.hpp"
#include "game/session/GameSession.hpp"
#include "platform/io/FileSystem.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "shell/startup/PersistenceDataAsset.hpp"
#include "shell/startup/ProjectContext.hpp"

namespace {

using namespace Brackwell::Dockmere::Game;
namespace Up = Brackwell::Utils::Persistence;
using namespace Brackwell::Dockmere::Bench;

constexpr double GameMinutes = 10.0;
constexpr double TargetMicroseconds = 33.0;
constexpr double TargetPeakRssMegabytes = 40.0;
constexpr double TargetSaveMilliseconds = 1.0;
constexpr double TargetLoadMilliseconds = 2.0;
constexpr int SaveLoadRuns = 200;

double ThreadCpuSeconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double PeakRssMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Mean wall and CPU milliseconds of runs of fn.
template <class Fn>
std::pair<double, double> MeanMilliseconds(int runs, Fn&& fn) {
    const double cpuStart = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) fn();
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return {wall / runs, (ThreadCpuSeconds() - cpuStart) * 1e3 / runs};
}

// The game's own save written and read back, into the state's counters;
// false (and the benchmark skipped) when the store is not there.
bool MeasureSaveAndLoad(benchmark::State& state, GameSession& session) {
    auto& project = session.Context().Project();
    auto storage = project.TryResolve<Up::LocalPersistenceStorageService>();
    auto files = project.TryResolve<Brackwell::Platform::FileSystem>();
    auto data = std::dynamic_pointer_cast<const Brackwell::Dockmere::Startup::PersistenceDataAsset>(
        session.Context().Content().Data().Find(Brackwell::Dockmere::Startup::ProjectContext::PersistenceDataAssetName));
    if (!storage || !files || !data || !storage->IsLoaded()) {
        state.SkipWithError("the game's save store is not there");
        return false;
    }
    const auto [saveWall, saveCpu] = MeanMilliseconds(SaveLoadRuns, [&] { storage->Save(); });
    const std::string ns = data->Data().GetNamespace();
    const Up::PersistentComponentLookup lookup{Up::PersistentComponentRegistry::Shared()};
    std::size_t loaded = 0;
    const auto [loadWall, loadCpu] = MeanMilliseconds(SaveLoadRuns, [&] {
        auto fresh = std::make_shared<Up::LocalPersistenceStorageService>(storage->FilePath(), ns, lookup, files);
        fresh->Init();
        loaded = fresh->GetAll().size();
    });
    state.counters["save_objects"] = double(storage->GetAll().size());
    state.counters["loaded_objects"] = double(loaded);
    state.counters["save_bytes"] = double(std::filesystem::file_size(storage->FilePath()));
    state.counters["save_ms"] = saveWall;
    state.counters["save_cpu_ms"] = saveCpu;
    state.counters["target_save_ms"] = TargetSaveMilliseconds;
    state.counters["load_ms"] = loadWall;
    state.counters["load_cpu_ms"] = loadCpu;
    state.counters["target_load_ms"] = TargetLoadMilliseconds;
    return true;
}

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
        long long worstFrame = 0;
        const double cpuStart = ThreadCpuSeconds();
        for (long long i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            session.Step();
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            total += us;
            if (us > worst) {
                worst = us;
                worstFrame = i;
            }
        }
        const double cpuPerFrame = (ThreadCpuSeconds() - cpuStart) * 1e6 / double(frames);
        state.counters["frames"] = double(frames);
        state.counters["mean_us_per_frame"] = total / double(frames);
        state.counters["worst_us_per_frame"] = worst;
        state.counters["worst_frame"] = double(worstFrame);
        state.counters["cpu_us_per_frame"] = cpuPerFrame;
        state.counters["target_mean_us"] = TargetMicroseconds;
        state.counters["times_real_time"] = (GameSession::FrameStep * 1e6) / cpuPerFrame;
        state.counters["peak_rss_mb"] = PeakRssMegabytes();
        state.counters["target_rss_mb"] = TargetPeakRssMegabytes;

        // The game's save file as it stands after those minutes.
        if (!MeasureSaveAndLoad(state, session)) break;
        session.Close();
    }
    std::filesystem::remove_all(folder);
}

} // namespace

void BM_HeadlessBusyHarbourTenGameMinutes(benchmark::State& state) {
    const bool crowded = state.range(0) != 0;
    const bool fullLevel = state.range(1) != 0;
    const auto folder = std::filesystem::temp_directory_path() / ("dockmere-bench-busy-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        GameSessionSettings settings;
        settings.Project.PersistentDataPath = folder;
        if (!std::getenv("DOCKMERE_CONTENT_DIR")) settings.Project.ContentRoot = DOCKMERE_SOURCE_CONTENT;
        BusyHarbour busy(settings, fullLevel);
        if (!busy.Error.empty()) {
            state.SkipWithError(busy.Error.c_str());
            break;
        }
        PlayDriver& driver = busy.Driver;
        GameSession& session = driver.Session();
        auto& gameplay = *session.Engine().FindScene("Gameplay");
        auto& player = busy.Player;
        const int assistantsBefore = CountCrowd(gameplay).Assistants;
        // The shipped level holds fewer than the target's 40 passengers and
        // 8 assistants: the crowded form makes up the difference with
        // passengers that only walk the quay (no route, no behaviour tree),
        // which costs what a character's walk, physics and animation cost.
        std::unique_ptr<Walkers> walkers;
        if (crowded) {
            const Crowd now = CountCrowd(gameplay);
            walkers = std::make_unique<Walkers>(driver, std::max(0, 40 - now.Passengers) + std::max(0, 8 - now.Assistants));
            state.counters["walkers"] = double(walkers->Count());
        }
        state.counters["warm_up_game_min"] = busy.WarmUpMinutes;

        const long long frames = static_cast<long long>(GameMinutes * 60.0 / GameSession::FrameStep);
        double total = 0.0;
        double worst = 0.0;
        double cpu = 0.0;
        long long crowdSamples = 0;
        double passengerSum = 0.0;
        int passengersMost = 0;
        int assistantsMost = assistantsBefore;
        for (long long i = 0; i < frames; ++i) {
            player->Update();
            if (walkers) walkers->Update();
            const double cpuStart = ThreadCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            session.Step();
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            cpu += ThreadCpuSeconds() - cpuStart;
            total += us;
            worst = std::max(worst, us);
            if (i % 30 == 0) {
                const Crowd crowd = CountCrowd(gameplay);
                ++crowdSamples;
                passengerSum += crowd.Passengers;
                passengersMost = std::max(passengersMost, crowd.Passengers);
                assistantsMost = std::max(assistantsMost, crowd.Assistants);
            }
        }
        if (walkers) state.counters["walker_arrivals"] = double(walkers->Arrivals());
        const double cpuPerFrame = cpu * 1e6 / double(frames);
        state.counters["frames"] = double(frames);
        state.counters["mean_us_per_frame"] = total / double(frames);
        state.counters["worst_us_per_frame"] = worst;
        state.counters["cpu_us_per_frame"] = cpuPerFrame;
        state.counters["target_mean_us"] = TargetMicroseconds;
        state.counters["times_real_time"] = (GameSession::FrameStep * 1e6) / cpuPerFrame;
        state.counters["passengers_mean"] = passengerSum / double(std::max<long long>(crowdSamples, 1));
        state.counters["passengers_most"] = passengersMost;
        state.counters["target_passengers"] = 40;
        state.counters["assistants"] = assistantsMost;
        state.counters["target_assistants"] = 8;
        state.counters["player_errands"] = player->ErrandsStarted();
        state.counters["peak_rss_mb"] = PeakRssMegabytes();
        state.counters["target_rss_mb"] = TargetPeakRssMegabytes;
        if (!MeasureSaveAndLoad(state, session)) break;
        walkers.reset();
        busy.Close();
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_HeadlessDefaultLevelTenGameMinutes)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_HeadlessBusyHarbourTenGameMinutes)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->ArgNames({"crowded", "full"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1});

BENCHMARK_MAIN();

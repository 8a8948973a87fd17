// Navigation at the harbour's scale: building the mesh of a 120 x 80 floor
// with piers and 60 crates, and the navigation step with 50 agents walking
// across it for 1,000 frames. The walking figure is per agent per frame;
// target: under 2 us.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/navigation/NavMeshSource.hpp"
#include "platform/navigation/NavMeshSurface.hpp"
#include "platform/navigation/NavigationWorld.hpp"

using namespace Brackwell::Platform;

namespace {

// Times two things on one generated harbour: rebuilding its navigation mesh, and moving 50 agents
// over it for 1,000 frames an iteration. Each benchmark makes its own Harbour, whose constructor
// lays out the sources under the surface before the navigation world builds from them. The walking
// case then sends the agents from the west edge to the east edge.
constexpr int Agents = 50;
constexpr int Frames = 1000;
constexpr float FrameDt = 1.0f / 30;
constexpr double TargetMicrosPerAgentFrame = 2.0;

struct Harbour {
    Engine engine;
    NavMeshSurface* surface = nullptr;

    Harbour() {
        engine.RegisterScene("Bench", [](Scene&) {});
        engine.LoadStartupScene();
        GameObject& level = engine.CreateObject("Level");
        surface = &level.AddComponent<NavMeshSurface>();
        // The floor's top lies at y = 0, where the agents start and the crates stand.
        Box(level, {0, -0.1f, 0}, {120, 0.2f, 80}, true);
        // Piers span z = 40 to 60, so they meet the floor's edge at z = 40 without a gap.
        for (int p = 0; p < 6; ++p) Box(level, {-50.0f + 20.0f * p, -0.1f, 50}, {6, 0.2f, 20}, true);
        for (int i = 0; i < 60; ++i) {
            // Crates form 12 columns and 5 rows: i = 13 is column 1, row 1, at x = -44.5, z = -16.
            // They cover x = -55 to 51.5, leaving the agents' start and goal lines at -57 and 57
            // clear.
            const float x = -54.0f + static_cast<float>(i % 12) * 9.5f;
            const float z = -30.0f + static_cast<float>(i / 12) * 14.0f;
            Box(level, {x, 1, z}, {2, 2, 2}, false);
        }
    }
    void Box(GameObject& parent, const Vector3& at, const Vector3& size, bool walkable) {
        GameObject& o = engine.CreateObject("Box", &parent);
        o.GetTransform().SetPosition(at);
        o.AddComponent<NavMeshSource>(Vector3(0.0f), size, walkable);
    }
};

void BuildHarbourMesh(benchmark::State& state) {
    Harbour harbour;
    NavigationWorld& world = NavigationWorld::Of(harbour.engine);
    for (auto _ : state) world.Rebuild(*harbour.surface);
    state.counters["triangles"] = static_cast<double>(world.DebugTriangles().size() / 3);
}

void AgentsWalking(benchmark::State& state) {
    Harbour harbour;
    NavigationWorld& world = NavigationWorld::Of(harbour.engine);
    world.Build(*harbour.surface);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < Agents; ++i) {
        GameObject& o = harbour.engine.CreateObject("Agent");
        o.GetTransform().SetPosition({-57.0f, 0, -37.0f + static_cast<float>(i) * 1.5f});
        auto& agent = o.AddComponent<NavMeshAgent>();
        agent.SetSpeed(1.5f);
        agents.push_back(&agent);
    }
    double walkingFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Agents go back to the start off the clock. Goals mirror the starts in z, so agent 0
        // walks from -37 to 37 and paths cross. At speed 1.5, 1,000 frames cover about 50 of the
        // 114 units across, so nobody arrives before the iteration ends.
        for (int i = 0; i < Agents; ++i) {
            agents[static_cast<std::size_t>(i)]->Warp({-57.0f, 0, -37.0f + static_cast<float>(i) * 1.5f});
            agents[static_cast<std::size_t>(i)]->SetDestination({57.0f, 0, 37.0f - static_cast<float>(i) * 1.5f});
        }
        state.ResumeTiming();
        for (int f = 0; f < Frames; ++f) {
            // Counted before the update, so the divisor is the agents about to be moved; with all
            // walking, an iteration adds 50,000.
            walkingFrames += static_cast<double>(world.WalkingAgentCount());
            world.Update(FrameDt);
        }
    }
    state.counters["walking_agent_frames"] = benchmark::Counter(walkingFrames, benchmark::Counter::kAvgIterations);
    // Seconds per walking agent per frame, printed as a time ("221n" is 221 ns) beside the target.
    state.counters["per_agent_frame"] =
        benchmark::Counter(walkingFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["target_per_agent_frame"] = TargetMicrosPerAgentFrame * 1e-6;
}

} // namespace

BENCHMARK(BuildHarbourMesh)->Unit(benchmark::kMillisecond);
BENCHMARK(AgentsWalking)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

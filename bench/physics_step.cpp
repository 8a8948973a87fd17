// One physics step with 200 dynamic colliders (spheres and capsules under
// kinematic bodies, circling so that they keep entering and leaving) and 100
// static trigger zones with a receiver each. Each iteration moves the bodies
// and runs one step; the reported time is that of the step alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/ITriggerReceiver.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

using namespace Brackwell::Platform;

namespace {

constexpr int Bodies = 200;
constexpr int Zones = 100;
constexpr double TargetMicroseconds = 50;

class CountingZone : public ComponentBase<CountingZone>, public ITriggerReceiver {
public:
    explicit CountingZone(long* reports) : _reports(reports) {}
    void OnTriggerEnter(Collider&) override { ++*_reports; }
    void OnTriggerExit(Collider&) override { ++*_reports; }
    void OnStepStay() override {}

private:
    long* _reports;
};

void BM_PhysicsStep200DynamicColliders100Zones(benchmark::State& state) {
    Engine engine;
    engine.RegisterScene("Bench", [](Scene&) {});
    engine.LoadStartupScene();
    long reports = 0;
    // Zones on a 10 x 10 grid, 6 apart.
    for (int i = 0; i < Zones; ++i) {
        auto& zone = engine.CreateObject("Zone");
        zone.GetTransform().SetPosition({(i % 10) * 6.0f, 0, (i / 10) * 6.0f});
        zone.AddComponent<BoxCollider>(Vector3(2, 1, 2)).SetIsTrigger(true);
        zone.AddComponent<CountingZone>(&reports);
    }
    std::vector<Transform*> movers;
    for (int i = 0; i < Bodies; ++i) {
        auto& body = engine.CreateObject("Body");
        body.AddComponent<Rigidbody>().SetIsKinematic(true);
        if (i % 2) {
            body.AddComponent<SphereCollider>(0.4f);
        } else {
            body.AddComponent<CapsuleCollider>(0.3f, 1.8f);
        }
        movers.push_back(&body.GetTransform());
    }
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    double t = 0;
    auto place = [&] {
        for (int i = 0; i < Bodies; ++i) {
            const float a = static_cast<float>(t * 0.5 + i * 0.7);
            const float r = 3.0f + static_cast<float>(i % 25);
            movers[i]->SetPosition({27 + r * std::cos(a), 0, 27 + r * std::sin(a)});
        }
        t += 0.02;
    };
    place();
    engine.PhysicsStep();
    reports = 0;
    // Only the step is timed, by hand: pausing the benchmark's timer around
    // the moves would cost more than they do.
    for (auto _ : state) {
        place();
        const auto start = std::chrono::steady_clock::now();
        engine.PhysicsStep();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["overlaps"] = static_cast<double>(world.Overlaps().size());
    state.counters["reports_per_step"] = benchmark::Counter(static_cast<double>(reports) / state.iterations());
    state.counters["target_us"] = TargetMicroseconds;
    state.SetLabel("time per step; target under 50 us");
}

} // namespace

BENCHMARK(BM_PhysicsStep200DynamicColliders100Zones)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

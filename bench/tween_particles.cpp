// One engine frame (Engine::Step) with 5,000 running tweens and 2,000 live
// particles: endless yoyo moves and scales on 2,500 objects, and four
// emitters of 500 moving particles each. Each iteration is one frame, so the
// reported time is the time per frame; the parts are also timed alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "platform/tween/Tweens.hpp"

using namespace Brackwell::Platform;

namespace {

constexpr int TweenCount = 5000;
constexpr int ParticleCount = 2000;
constexpr int Emitters = 4;
constexpr double FrameDt = 1.0 / 30;

void AddTweens(Engine& engine) {
    for (int i = 0; i < TweenCount / 2; ++i) {
        auto& box = engine.CreateObject("Box");
        auto move = Tweens::LocalMove(box.GetTransform(), {static_cast<float>(i % 50), 1, 2}, 1.0f + (i % 7) * 0.1f);
        move->SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad).SetLink(box);
        auto scale = Tweens::Scale(box.GetTransform(), 1.5f, 0.5f);
        scale->SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
    }
}

void AddParticles(Engine& engine) {
    for (int e = 0; e < Emitters; ++e) {
        auto& host = engine.CreateObject("Emitter");
        host.SetActive(false);
        auto& system = host.AddComponent<ParticleSystem>();
        system.SetPlayOnAwake(false);
        system.SetMaxParticles(ParticleCount / Emitters);
        system.SetStartLifetime(1e6f);
        system.SetShape(ParticleShape::Sphere, 1.0f);
        system.SetSpace(e % 2 ? SimulationSpace::World : SimulationSpace::Local);
        host.SetActive(true);
        system.Play();
        system.Emit(ParticleCount / Emitters);
    }
}

void Frame(benchmark::State& state, bool tweens, bool particles) {
    Engine engine;
    engine.RegisterScene("Bench", [](Scene&) {});
    engine.LoadStartupScene();
    if (tweens) AddTweens(engine);
    if (particles) AddParticles(engine);
    engine.Step(FrameDt); // start values captured, passes registered
    for (auto _ : state) engine.Step(FrameDt);
    state.counters["tweens"] = static_cast<double>(engine.System<TweenRunner>().ActiveCount());
    state.counters["particles"] = particles ? ParticleCount : 0;
}

} // namespace

BENCHMARK_CAPTURE(Frame, tweens_and_particles, true, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, tweens_only, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, particles_only, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

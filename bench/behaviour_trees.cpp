// 100 behaviour trees of depth 4 ticked per frame: each is
// Repeat(Sequence(Sequence(leaf, leaf), Sequence(leaf, leaf))) whose leaves
// succeed at once, so every tick walks the whole tree (one full round). The
// first figure is the tree phase alone (runner ticks); the second a whole
// engine frame with the trees and nothing else.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/bt/BehaviourTreeRunner.hpp"
#include "platform/bt/BtRepeat.hpp"
#include "platform/bt/BtSequence.hpp"
#include "platform/bt/BtTaskBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

using namespace Brackwell::Platform;

namespace {

constexpr int TreeCount = 100;
constexpr double FrameDt = 1.0 / 30;

class Leaf : public BtTaskBase<Leaf> {
public:
    TaskStatus OnUpdate() override {
        ++_ticks;
        return TaskStatus::Success;
    }

private:
    long _ticks = 0;
};

std::shared_ptr<BtTask> Tree() {
    auto inner = [] {
        auto s = std::make_shared<BtSequence>();
        s->Add(std::make_shared<Leaf>());
        s->Add(std::make_shared<Leaf>());
        return s;
    };
    auto outer = std::make_shared<BtSequence>();
    outer->Add(inner());
    outer->Add(inner());
    auto repeat = std::make_shared<BtRepeat>();
    repeat->SetChild(outer);
    return repeat;
}

void Setup(Engine& engine, std::vector<BehaviourTreeRunner*>& runners) {
    engine.RegisterScene("Bench", [](Scene&) {});
    engine.LoadStartupScene();
    for (int i = 0; i < TreeCount; ++i) {
        runners.push_back(&engine.CreateObject("Character").AddComponent<BehaviourTreeRunner>(Tree()));
    }
    engine.Step(FrameDt); // started
}

void Report(benchmark::State& state) {
    // Time per tree per tick (printed in s with an SI prefix).
    state.counters["per_tree_tick"] = benchmark::Counter(
        TreeCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel("target: under 1 us per tree per tick");
}

void TreeTicks(benchmark::State& state) {
    Engine engine;
    std::vector<BehaviourTreeRunner*> runners;
    Setup(engine, runners);
    for (auto _ : state) {
        for (auto* runner : runners) runner->Tick();
    }
    Report(state);
}

void EngineFrame(benchmark::State& state) {
    Engine engine;
    std::vector<BehaviourTreeRunner*> runners;
    Setup(engine, runners);
    for (auto _ : state) engine.Step(FrameDt);
    Report(state);
}

} // namespace

BENCHMARK(TreeTicks)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

// One whole frame of the game loop with the load a busy level puts on it:
// 10,000 pending game-time delays and 10,000 live reactive subscriptions to a
// property that changes every frame, served together by one Engine.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Engine.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/Waits.hpp"

using namespace Brackwell::Platform;

namespace {

constexpr int Count = 10'000;
constexpr double Dt = 1.0 / 30;

Task<> WaitLong(CancellationToken token) { co_await Delay(3600.0, token); }

void BM_FrameWith10000DelaysAnd10000Subscriptions(benchmark::State& state) {
    Engine engine;
    CancellationTokenSource stop;
    std::vector<Task<>> waits;
    waits.reserve(Count);
    for (int i = 0; i < Count; ++i) waits.push_back(WaitLong(stop.Token()));
    ReactiveProperty<int> value(0);
    std::int64_t sum = 0;
    std::vector<Disposable> subs;
    subs.reserve(Count);
    for (int i = 0; i < Count; ++i) subs.push_back(value.AsObservable().Subscribe([&sum](const int& v) { sum += v; }));
    auto change = engine.Loop().AddCallback(FramePhase::Update, "bench", [&] { value.SetValue(value.Value() + 1); });
    engine.Step(Dt);
    for (auto _ : state) {
        engine.Step(Dt);
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel("time per frame");
    stop.Cancel();
}

} // namespace

BENCHMARK(BM_FrameWith10000DelaysAnd10000Subscriptions)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

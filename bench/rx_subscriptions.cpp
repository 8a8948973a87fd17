// One frame (FrameLoop::RunFrame) with 10,000 live reactive subscriptions:
// to the per-frame stream, to a property changed once per frame, and to that
// property through a short operator chain. Each iteration is one frame, so
// the reported time is the time per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/core/FrameLoop.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/rx/ReactiveProperty.hpp"

using namespace Brackwell::Platform;

namespace {

constexpr int Subscriptions = 10000;
constexpr double FrameDt = 1.0 / 30;

void EveryUpdateSubscriptions(benchmark::State& state) {
    FrameLoop loop;
    std::int64_t sum = 0;
    std::vector<Disposable> subs;
    subs.reserve(Subscriptions);
    for (int i = 0; i < Subscriptions; ++i) subs.push_back(EveryUpdate().Subscribe([&sum](std::int64_t f) { sum += f; }));
    for (auto _ : state) {
        loop.RunFrame(FrameDt);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["subscriptions"] = Subscriptions;
}

void PropertySubscriptions(benchmark::State& state, bool chained) {
    FrameLoop loop;
    ReactiveProperty<int> property(0);
    auto change = loop.AddCallback(FramePhase::Update, "bench", [&] { property.SetValue(property.Value() + 1); });
    std::int64_t sum = 0;
    std::vector<Disposable> subs;
    subs.reserve(Subscriptions);
    for (int i = 0; i < Subscriptions; ++i) {
        Observable<int> stream = property;
        if (chained) stream = stream.Select([](int v) { return v * 2; }).Where([](int v) { return v >= 0; });
        subs.push_back(stream.Subscribe([&sum](int v) { sum += v; }));
    }
    for (auto _ : state) {
        loop.RunFrame(FrameDt);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["subscriptions"] = Subscriptions;
}

} // namespace

BENCHMARK(EveryUpdateSubscriptions)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PropertySubscriptions, direct, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PropertySubscriptions, select_where, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

// Cost of one frame (FrameLoop::RunFrame) while 10,000 delays are pending:
// all of them still waiting; all of them resuming and starting the next delay
// every frame; and the same with every delay registered on one shared token,
// which adds the token's registration bookkeeping to each resumption.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Engine.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/Waits.hpp"

using namespace Brackwell::Platform;

namespace {

constexpr int PendingDelays = 10'000;
constexpr double Dt = 1.0 / 30;

Task<> WaitLong(CancellationToken token) { co_await Delay(3600.0, token); }

Task<> WaitEveryFrame(CancellationToken token) {
    while (!token.IsCancellationRequested()) co_await Delay(std::chrono::milliseconds(0));
}

Task<> WaitEveryFrameOnToken(CancellationToken token) {
    for (;;) co_await Delay(std::chrono::milliseconds(0), token);
}

template <class Start>
void FrameWithDelays(benchmark::State& state, Start start) {
    Engine engine; // the waits need its task scheduler
    FrameLoop& loop = engine.Loop();
    CancellationTokenSource stop;
    std::vector<Task<>> tasks;
    tasks.reserve(PendingDelays);
    for (int i = 0; i < PendingDelays; ++i) tasks.push_back(start(stop.Token()));
    loop.RunFrame(Dt);
    for (auto _ : state) loop.RunFrame(Dt);
    state.SetLabel("time per frame, 10000 delays");
    stop.Cancel();
    loop.RunFrame(Dt); // lets the untokened loops see the stop and end
}

void BM_FrameWith10000WaitingDelays(benchmark::State& state) { FrameWithDelays(state, WaitLong); }
void BM_FrameWith10000ResumingDelays(benchmark::State& state) { FrameWithDelays(state, WaitEveryFrame); }
void BM_FrameWith10000ResumingDelaysOnOneToken(benchmark::State& state) {
    FrameWithDelays(state, WaitEveryFrameOnToken);
}

} // namespace

BENCHMARK(BM_FrameWith10000WaitingDelays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWith10000ResumingDelays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWith10000ResumingDelaysOnOneToken)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

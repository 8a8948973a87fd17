// 10,000 push/pop pairs on item stacks 50 units high: each pair pushes one
// unit (without animation) on top and pops the topmost unit of the same key,
// so items and slots cycle through their pools. The second case pops a unit
// from the middle, leaving a hole that a compaction later closes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldAssigner.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "shell/pools/KeyedTemplatePoolBehaviour.hpp"
#include "shell/pools/SceneKeyedObjectPoolsStorage.hpp"
#include "world/stacking/BoxItemsStackShape.hpp"
#include "world/stacking/ItemStackPushStubAnimation.hpp"
#include "world/stacking/ItemsStack.hpp"
#include "world/stacking/ItemsStackSlotsPool.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::ItemsStacking;

namespace {

// Times 10,000 push and pop pairs per iteration on one stack that holds 50 units between pairs.
// Run builds the engine, both pools and the carrier, wires them into the stack and fills it before
// the timed loop starts. The two registrations share Run and differ in the key popped: the one
// just pushed, or the next in Keys.
class NamePool : public ComponentBase<NamePool, Brackwell::Utils::Pools::KeyedTemplatePoolBehaviour<std::string>> {};
class NameStack : public ComponentBase<NameStack, ItemsStack<std::string>> {};

constexpr int Height = 50;
constexpr int Pairs = 10000;
const std::vector<std::string> Keys = {"A", "B", "C", "D"};

void Run(benchmark::State& state, bool fromMiddle) {
    Engine engine;
    engine.RegisterScene("Bench", [](Scene&) {});
    engine.LoadStartupScene();
    std::vector<Brackwell::Utils::Pools::TemplateBinding<std::string>> bindings;
    for (const auto& key : Keys) bindings.push_back({key, TemplateRef("Item" + key, engine.CreateTemplate("Item" + key))});
    auto& pool = engine.CreateObject("Pool").AddComponent<NamePool>();
    SetField(pool, "Bindings", bindings);
    auto& slots = engine.CreateObject("Slots").AddComponent<ItemsStackSlotsPool>();
    GameObject& carrier = engine.CreateObject("Carrier");
    GameObject& units = engine.CreateObject("Units", &carrier);
    auto& shape = carrier.AddComponent<BoxItemsStackShape>();
    shape.SetLayout({2, 2}, {1, 0.5f, 1}, {0, 0, 0});
    auto& stub = carrier.AddComponent<ItemStackPushStubAnimation>();
    auto& stack = carrier.AddComponent<NameStack>();
    SetField(stack, "Shape", Handle<ItemsStackShape>(&shape));
    SetField(stack, "UnitsParent", Handle<GameObject>(&units));
    SetField(stack, "PushAnimation", Handle<ItemStackPushAnimation>(&stub));
    // The pools arrive here, the shape, parent and push animation by field name above, all ahead
    // of the first Push.
    stack.Construct(std::make_shared<Brackwell::Utils::Pools::SceneKeyedObjectPoolsStorage<std::string>>(
                        Handle<NameStack::ItemsPool>(&pool)),
                    Handle<ItemsStackSlotsPool>(&slots));
    // Filling in turn gives 13 units each of A and B and 12 each of C and D.
    for (int i = 0; i < Height; ++i) stack.Push({Keys[i % Keys.size()], false});

    ItemPopResult result;
    for (auto _ : state) {
        for (int i = 0; i < Pairs; ++i) {
            const std::string& key = Keys[i % Keys.size()];
            stack.Push({key, false});
            // With holes, pair 0 pushes A and pops B, and pair 1 pushes B and pops C. Four pairs
            // push and pop each key once, so no key runs out.
            stack.TryPop(fromMiddle ? Keys[(i + 1) % Keys.size()] : key, result);
            // True for i = 0, 50 and so on to 9,950: 200 compactions per iteration. They and their
            // engine steps run on the clock, so they count in this case's time per pair.
            if (fromMiddle && i % Height == 0) {
                stack.Compact();
                engine.Step(1.0);
            }
        }
    }
    // Pairs over elapsed time, inverted to seconds per pair: a 5 ms iteration shows as 500 ns.
    state.counters["per_pair"] =
        benchmark::Counter(Pairs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel("stacks of 50; no target set, figure for comparison");
}

} // namespace

BENCHMARK_CAPTURE(Run, top_pairs, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, pairs_with_holes, true)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

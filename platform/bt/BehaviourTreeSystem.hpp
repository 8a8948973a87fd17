// The engine's behaviour-tree system, a frame system (the BehaviourTrees
// slot): it holds the enabled runners in enable order and ticks each started
// one once in the behaviour-tree phase. A runner enabled during the phase
// first ticks next frame; one disabled during it (even by another runner's
// tick) is skipped from then on.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Disposable.hpp"
#include "platform/core/FrameSystem.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Platform {

class BehaviourTreeRunner;
class Engine;

class BehaviourTreeSystem : public FrameSystem {
public:
    static constexpr FrameSystemSlot Slot = FrameSystemSlot::BehaviourTrees;

    // Registers the BehaviourTrees callback on the engine's loop.
    explicit BehaviourTreeSystem(Engine& engine);

    // Runners call these from OnEnable and OnDisable. Adding a runner that is
    // already in moves it to the end; removing one that is not in does nothing.
    void Add(BehaviourTreeRunner& runner);
    void Remove(BehaviourTreeRunner& runner);

    bool Contains(const BehaviourTreeRunner& runner) const;
    // Enabled runners, in enable order.
    std::size_t Count() const;
    // The enabled runners themselves, in enable order (debug views list them).
    std::vector<BehaviourTreeRunner*> Runners() const;

    // The behaviour-tree phase; the loop calls it.
    void Update();

private:
    void Compact();

    // Removed entries stay as empty handles until the phase ends, so the
    // phase's walk keeps its positions.
    std::vector<Handle<BehaviourTreeRunner>> _runners;
    bool _updating = false;
    bool _holes = false;
    Disposable _callback;
};

} // namespace Brackwell::Platform

#include "platform/bt/BehaviourTreeSystem.hpp"

#include <algorithm>

#include "platform/bt/BehaviourTreeRunner.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FrameSystemCatalog.hpp"

namespace Brackwell::Platform {

DOCKMERE_FRAME_SYSTEM(BehaviourTreeSystem);

BehaviourTreeSystem::BehaviourTreeSystem(Engine& engine) {
    // The system owns the registration and goes before the loop, so `this` stays valid in it.
    _callback = engine.Loop().AddCallback(FramePhase::BehaviourTrees, "BehaviourTrees", [this] { Update(); });
}

void BehaviourTreeSystem::Add(BehaviourTreeRunner& runner) {
    Remove(runner);
    _runners.emplace_back(&runner);
}

void BehaviourTreeSystem::Remove(BehaviourTreeRunner& runner) {
    auto it = std::find_if(_runners.begin(), _runners.end(),
                           [&](const Handle<BehaviourTreeRunner>& h) { return h.Get() == &runner; });
    if (it == _runners.end()) return;
    if (_updating) {
        *it = Handle<BehaviourTreeRunner>();
        _holes = true;
    } else {
        _runners.erase(it);
    }
}

bool BehaviourTreeSystem::Contains(const BehaviourTreeRunner& runner) const {
    return std::any_of(_runners.begin(), _runners.end(),
                       [&](const Handle<BehaviourTreeRunner>& h) { return h.Get() == &runner; });
}

std::size_t BehaviourTreeSystem::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_runners.begin(), _runners.end(), [](const Handle<BehaviourTreeRunner>& h) { return bool(h); }));
}

std::vector<BehaviourTreeRunner*> BehaviourTreeSystem::Runners() const {
    std::vector<BehaviourTreeRunner*> out;
    for (const auto& h : _runners) {
        if (BehaviourTreeRunner* runner = h.Get()) out.push_back(runner);
    }
    return out;
}

void BehaviourTreeSystem::Update() {
    _updating = true;
    // Runners enabled during the walk are appended past `count` and wait for next frame.
    const std::size_t count = _runners.size();
    for (std::size_t i = 0; i < count; ++i) {
        BehaviourTreeRunner* runner = _runners[i].Get();
        // Not before its Start: a runner enabled in this frame's update waits for its start pass.
        if (!runner) {
            _holes = true; // removed, or destroyed without a disable
        } else if (runner->HasStarted()) {
            runner->Tick();
        }
    }
    _updating = false;
    if (_holes) Compact();
}

void BehaviourTreeSystem::Compact() {
    std::erase_if(_runners, [](const Handle<BehaviourTreeRunner>& h) { return !h; });
    _holes = false;
}

} // namespace Brackwell::Platform

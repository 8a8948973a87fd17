// The engine's tween runner, a frame system (the Tweens slot): it owns the
// running tweens and advances them in the tween phase, in creation order, on
// the scaled delta. A tween created before the phase advances in that frame;
// one created during it starts next frame. The runner goes with its engine
// and kills what is still running, so every waiter hears an end.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Disposable.hpp"
#include "platform/core/FrameLoop.hpp"
#include "platform/core/FrameSystem.hpp"
#include "platform/tween/Tween.hpp"

namespace Brackwell::Platform {

class Engine;

class TweenRunner : public FrameSystem {
public:
    static constexpr FrameSystemSlot Slot = FrameSystemSlot::Tweens;

    // Registers the Tweens callback on the engine's loop.
    explicit TweenRunner(Engine& engine);
    ~TweenRunner() override;

    // The runner of Engine::Current(); throws InvalidOperation without one.
    // For the Tweens factories, which are handed no engine; everything else
    // asks its engine: engine.System<TweenRunner>().
    static TweenRunner& Current();

    // Takes a new tween into the run. Factories call this.
    void Add(TweenPtr tween);

    // Kill (or complete) every running tween with the target or the id;
    // returns how many there were. A sequence matches by its own target and id.
    int KillByTarget(const void* target, bool complete = false);
    int KillById(const TweenId& id, bool complete = false);
    int KillAll(bool complete = false);
    int CompleteAll() { return KillAll(true); }
    bool IsTweening(const void* target) const;
    bool IsTweeningId(const TweenId& id) const;
    // Running tweens, nested ones not counted.
    std::size_t ActiveCount() const;

    // The test switch: while on, every tween completes at its next update.
    void SetCompleteInstantly(bool on) { _completeInstantly = on; }
    bool CompleteInstantly() const { return _completeInstantly; }

    // The tween phase; the loop calls it.
    void Update(float dt);

private:
    template <class Match>
    int KillMatching(Match&& match, bool complete);
    void Prune();

    FrameLoop& _loop;
    std::vector<TweenPtr> _tweens;
    bool _completeInstantly = false;
    bool _updating = false;
    Disposable _callback;
};

} // namespace Brackwell::Platform

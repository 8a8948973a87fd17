// The tween runner of one frame loop: it owns the running tweens and advances
// them in the tween phase, in creation order, on the scaled delta. A tween
// created before the phase advances in that frame; one created during it
// starts next frame. The loop owns its runner; a runner that goes with its
// loop kills what is still running, so every waiter hears an end.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Disposable.hpp"
#include "platform/core/FrameLoop.hpp"
#include "platform/tween/Tween.hpp"

namespace Brackwell::Platform {

class TweenRunner {
public:
    explicit TweenRunner(FrameLoop& loop);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // The runner of FrameLoop::Current(); throws InvalidOperation without one.
    static TweenRunner& Current();
    // The loop's runner, created with its phase callback on first use.
    static TweenRunner& For(FrameLoop& loop);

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

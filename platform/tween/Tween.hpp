// A tween: something that plays over time in the tween phase, with a delay,
// an ease, loops, a target and an id for bulk kills, a link to a scene object,
// and exactly one of its complete and kill callbacks. Tweener (one value) and
// Sequence (a timeline of tweens and callbacks) derive from it. The runner of
// the frame loop owns running tweens; callers keep a TweenPtr only to steer
// or query one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/EaseCurve.hpp"
#include "platform/tween/Easing.hpp"

namespace Brackwell::Platform {

class GameObject;
class Sequence;
class TweenRunner;

// An id is an object identity (compared by address, never dereferenced), a
// number or a text.
using TweenId = std::variant<const void*, std::int64_t, std::string>;

enum class LoopType { Restart, Yoyo };

enum class LinkBehaviour {
    // Killed when the object is destroyed.
    KillOnDestroy,
    // Also paused while the object is inactive, resumed when it is active again.
    PauseOnDisableResumeOnEnable,
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings. They are read when the tween first updates, so set them in
    // the call that creates it.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    Tween& SetEase(EaseCurve curve);
    Tween& SetDelay(float seconds);
    // loops: how many cycles; -1 repeats until killed. 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetTarget(const void* target);
    Tween& SetId(TweenId id);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& SetLink(GameObject& object, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Kills it; with complete, jumps to the end first and completes instead.
    void Kill(bool complete = false);
    // Jumps to the end (of the current cycle for endless loops) and completes.
    void Complete();
    void Pause() { _paused = true; }
    void Play() { _paused = false; }

    // Not yet completed or killed.
    bool IsActive() const { return _state == State::Active; }
    bool IsCompleted() const { return _state == State::Completed; }
    bool IsKilled() const { return _state == State::Killed; }
    bool IsPlaying() const;
    bool IsNested() const { return _nested; }

    // One cycle, without the delay.
    virtual float Duration() const = 0;
    // Every cycle; infinity for endless loops.
    float FullDuration() const;
    float Delay() const { return _delay; }
    // Time played past the delay, over all cycles.
    float Elapsed() const { return _elapsed; }
    int Loops() const { return _loops; }
    LoopType GetLoopType() const { return _loopType; }
    int CompletedLoops() const;
    const void* Target() const { return _target; }
    const std::optional<TweenId>& Id() const { return _id; }
    bool IsRelative() const { return _relative; }
    float OvershootOrAmplitude() const { return _overshoot; }
    float Period() const { return _period; }

    // This tween's own ease at a time within one cycle, unclamped.
    float EaseAt(float elapsed) const;

    // Called once when the tween ends: true when it completed, false when it
    // was killed. Called at once when it has already ended. The handle
    // removes the listener.
    Disposable AddEndListener(std::function<void(bool completed)> listener);

    // Completes when the tween completes or is killed (at once when it has
    // ended). Cancelling the token kills the tween and ends the wait with
    // OperationCanceled.
    Task<> AwaitCompletionAsync(CancellationToken token = {});

protected:
    Tween();

    // Captures start values; runs at the first update past the delay.
    virtual void Begin() {}
    // Shows the tween at `position` seconds into a cycle (already mirrored for
    // the backward half of a yoyo). `cycle` counts cycles from 0.
    virtual void Render(int cycle, float position) = 0;
    // False once whatever it animates is gone; the tween is then killed.
    virtual bool TargetAlive() const { return true; }
    // Runs when the tween ends (after its callbacks have been decided).
    virtual void OnEnded(bool completed) {}

private:
    friend class TweenRunner;
    friend class Sequence;

    enum class State { Active, Completed, Killed };

    // The runner's step. Returns false once the tween has ended.
    bool Advance(float dt);
    // Shows the tween at a time past the delay over all cycles.
    void Goto(float elapsed);
    void EnsureBegun();
    void Finish(bool completed);
    bool LinkAllowsPlaying() const;

    State _state = State::Active;
    bool _nested = false;
    bool _begun = false;
    bool _paused = false;
    float _delay = 0;
    float _delayLeft = 0;
    float _elapsed = 0;
    Ease _ease = Ease::OutQuad;
    std::optional<EaseCurve> _curve;
    float _overshoot = Easing::DefaultOvershoot;
    float _period = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _relative = false;
    const void* _target = nullptr;
    std::optional<TweenId> _id;
    Handle<GameObject> _link;
    LinkBehaviour _linkBehaviour = LinkBehaviour::KillOnDestroy;
    Disposable _linkRegistration;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;
    std::function<void()> _onKill;
    struct Listener {
        std::uint64_t Id;
        std::function<void(bool)> Fn;
    };
    std::vector<Listener> _endListeners;
    std::uint64_t _nextListenerId = 1;
};

using TweenPtr = std::shared_ptr<Tween>;

} // namespace Brackwell::Platform

/*
 * Drives the life of a tween: configuration, delay, looping playback and a single end. Advance
 * uses up the delay, begins the tween on its first playing step, and passes the elapsed time to
 * Goto, which turns it into a cycle and a position for the derived class to render. Kill, Complete
 * and the natural end all meet in Finish, which reports the outcome once. Since callbacks may end
 * or release the tween at almost any step, the code holds a shared pointer to itself and tests
 * IsActive again after running them.
 */
#include "platform/tween/Tween.hpp"

#include <cmath>
#include <limits>

#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tasks/CompletionSource.hpp"

namespace Brackwell::Platform {

namespace {

// A free coroutine holding the tween, so the frame never depends on a `this`
// that could go away while it waits.
Task<> AwaitEnd(std::shared_ptr<Tween> tween, CancellationToken token) {
    // Checked before the tween's state, so a token that is already cancelled throws even if the
    // tween has ended.
    token.ThrowIfCancellationRequested();
    if (!tween->IsActive()) co_return;
    CompletionSource<> ended;
    Disposable listener = tween->AddEndListener([ended](bool) {
        auto source = ended;
        source.TrySetResult();
    });
    // Cancelling kills the tween, which ends the wait through the listener;
    // the flag turns that end into a cancellation for the awaiter.
    auto canceled = std::make_shared<bool>(false);
    std::weak_ptr<Tween> weak = tween;
    Disposable registration = token.Register([weak, canceled] {
        *canceled = true;
        if (auto t = weak.lock()) t->Kill();
    });
    co_await ended.Wait();
    registration.Dispose();
    listener.Dispose();
    // A kill from elsewhere ends the wait normally; only the token makes it throw.
    if (*canceled) throw OperationCanceled("The operation was canceled.");
}

} // namespace

Tween::Tween() = default;
Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    // EaseAt prefers a curve, so an old one would hide the named ease.
    _curve.reset();
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    SetEase(ease);
    _overshoot = overshootOrAmplitude;
    _period = period;
    return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
    _curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!std::isfinite(seconds)) throw ArgumentOutOfRange("seconds", std::to_string(seconds), "Delay must be finite");
    _delay = seconds < 0 ? 0 : seconds;
    // Before the tween begins, a new delay restarts the countdown; later it only changes the
    // stored value.
    if (!_begun && _elapsed == 0) _delayLeft = _delay;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count is stored as -1 for endless, and 0 as one cycle.
    _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _loopType = type;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    _target = target;
    return *this;
}

Tween& Tween::SetId(TweenId id) {
    _id = std::move(id);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    _relative = relative;
    return *this;
}

Tween& Tween::SetLink(GameObject& object, LinkBehaviour behaviour) {
    _link = Handle<GameObject>(object);
    _linkBehaviour = behaviour;
    // The token's callback must not keep the tween alive. The tween must already be owned by a
    // shared pointer, or this is empty and the callback does nothing.
    std::weak_ptr<Tween> weak = weak_from_this();
    // Killed inside the destruction batch, while the object still exists.
    _linkRegistration = object.DestroyToken().Register([weak] {
        if (auto t = weak.lock()) t->Kill();
    });
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    _onKill = std::move(callback);
    return *this;
}

bool Tween::IsPlaying() const { return IsActive() && !_paused && LinkAllowsPlaying(); }

float Tween::FullDuration() const {
    // Elapsed time does not reach infinity, so Advance does not end an endless tween by itself.
    if (_loops < 0) return std::numeric_limits<float>::infinity();
    return Duration() * static_cast<float>(_loops);
}

int Tween::CompletedLoops() const {
    const float d = Duration();
    // Without a duration there is nothing to divide by, so the count follows from completion.
    // Otherwise a duration of 2 at elapsed 5 gives 2.
    if (d <= 0) return IsCompleted() ? (_loops < 0 ? 1 : _loops) : 0;
    return static_cast<int>(std::floor(_elapsed / d));
}

float Tween::EaseAt(float elapsed) const {
    const float d = Duration();
    if (_curve) return Easing::Evaluate(*_curve, elapsed, d);
    return Easing::Evaluate(_ease, elapsed, d, _overshoot, _period);
}

Disposable Tween::AddEndListener(std::function<void(bool completed)> listener) {
    if (!listener) throw ArgumentNull("listener");
    // A late listener is told the outcome at once. This includes one added from a completion or
    // kill callback, since Finish sets the state before running them.
    if (!IsActive()) {
        const bool completed = IsCompleted();
        ErrorGuard::Run("Tween", [&] { listener(completed); });
        return Disposable::Empty();
    }
    // Removal goes by id because positions in the list shift as other listeners leave.
    const auto id = _nextListenerId++;
    _endListeners.push_back({id, std::move(listener)});
    std::weak_ptr<Tween> weak = weak_from_this();
    return Disposable::Create([weak, id] {
        if (auto t = weak.lock()) std::erase_if(t->_endListeners, [id](const Listener& l) { return l.Id == id; });
    });
}

Task<> Tween::AwaitCompletionAsync(CancellationToken token) { return AwaitEnd(shared_from_this(), std::move(token)); }

void Tween::Kill(bool complete) {
    if (complete) {
        Complete();
        return;
    }
    Finish(false);
}

void Tween::Complete() {
    if (!IsActive()) return;
    auto self = shared_from_this();
    // Completing skips any delay left, but the tween must still begin before its end can be
    // rendered.
    _delayLeft = 0;
    EnsureBegun();
    if (!IsActive()) return;
    if (_loops >= 0) {
        _elapsed = FullDuration();
        Goto(_elapsed);
    } else {
        // An endless tween completes at the end of the cycle it is in.
        const float d = Duration();
        // With duration 2 and elapsed 5 the cycle is 2 and elapsed becomes 6. Render is called
        // directly because Goto would read 6 as the start of cycle 3.
        const int cycle = d > 0 ? static_cast<int>(std::floor(_elapsed / d)) : 0;
        _elapsed = d * static_cast<float>(cycle + 1);
        const bool backward = _loopType == LoopType::Yoyo && (cycle % 2) == 1;
        Render(cycle, backward ? 0.0f : d);
    }
    if (IsActive()) Finish(true);
}

bool Tween::LinkAllowsPlaying() const {
    if (_linkBehaviour != LinkBehaviour::PauseOnDisableResumeOnEnable || !_link.IsSet()) return true;
    GameObject* object = _link.Get();
    return object && object->ActiveInHierarchy();
}

bool Tween::Advance(float dt) {
    if (!IsActive()) return false;
    auto self = shared_from_this();
    // Tested before the pause, so a paused tween also ends when its link or target is gone. The
    // result tells the caller whether the tween is still running.
    if ((_link.IsSet() && !_link.IsAlive()) || !TargetAlive()) {
        Kill();
        return false;
    }
    // Neither the delay nor the elapsed time moves while paused.
    if (_paused || !LinkAllowsPlaying()) return true;
    if (_delayLeft > 0) {
        _delayLeft -= dt;
        if (_delayLeft > 0) return true;
        // The part of the step beyond the delay is played: 0.1 left and a step of 0.25 give 0.15.
        dt = -_delayLeft;
        _delayLeft = 0;
    }
    EnsureBegun();
    if (!IsActive()) return false;
    _elapsed += dt;
    const float full = FullDuration();
    if (_elapsed >= full) {
        // Clamped so that the last render is exactly the end, however long the step was.
        _elapsed = full;
        Goto(full);
        if (IsActive()) Finish(true);
        return false;
    }
    Goto(_elapsed);
    return IsActive();
}

void Tween::EnsureBegun() {
    if (_begun) return;
    // Set first, so a call made from within Begin does not begin the tween twice.
    _begun = true;
    ErrorGuard::Run("Tween", [&] { Begin(); });
}

void Tween::Goto(float elapsed) {
    const float d = Duration();
    int cycle = 0;
    float position = 0;
    if (d > 0) {
        // The exact end belongs to the last cycle, not to the start of another: duration 2 with 3
        // loops at elapsed 6 gives cycle 2, position 2.
        if (_loops >= 0 && elapsed >= d * static_cast<float>(_loops)) {
            cycle = _loops - 1;
            position = d;
        } else {
            cycle = static_cast<int>(std::floor(elapsed / d));
            position = elapsed - d * static_cast<float>(cycle);
        }
        // Odd yoyo cycles run backward: duration 2 at elapsed 2.5 gives position 0.5, mirrored to
        // 1.5.
        if (_loopType == LoopType::Yoyo && (cycle % 2) == 1) position = d - position;
    } else if (_loops > 1 && _loopType == LoopType::Yoyo && (_loops % 2) == 0) {
        // An instant yoyo with an even number of cycles ends where it began.
        cycle = _loops - 1;
    }
    ErrorGuard::Run("Tween", [&] { Render(cycle, position); });
    if (_onUpdate && IsActive()) ErrorGuard::Run("Tween", _onUpdate);
}

void Tween::Finish(bool completed) {
    if (!IsActive()) return;
    auto self = shared_from_this();
    // Changed before anything is called, so a Kill or Complete from a callback returns at once and
    // the end is reported once.
    _state = completed ? State::Completed : State::Killed;
    _linkRegistration.Dispose();
    ErrorGuard::Run("Tween", [&] { OnEnded(completed); });
    // Moved out and cleared before the call, which also releases whatever the callbacks captured;
    // the callback for the other outcome is dropped.
    auto callback = completed ? std::move(_onComplete) : std::move(_onKill);
    _onComplete = nullptr;
    _onKill = nullptr;
    _onUpdate = nullptr;
    if (callback) ErrorGuard::Run("Tween", callback);
    // The loop runs over its own list, so a listener that disposes a subscription cannot disturb
    // it.
    auto listeners = std::move(_endListeners);
    _endListeners.clear();
    for (auto& l : listeners) ErrorGuard::Run("Tween", [&] { l.Fn(completed); });
}

} // namespace Brackwell::Platform

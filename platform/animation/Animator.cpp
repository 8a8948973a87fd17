/*
 * Plays the states of a shared controller and delivers the events their clips pass. Parameter
 * setters only store values; the next step tests them against the transitions, advances the
 * state's time and collects the events crossed. Delivery then rebuilds the handler registry from
 * the object's components and invokes it by event name. Parameter values are kept in the
 * controller's parameter order, so both must be replaced together. Enabling enters the default
 * state and hooks the frame loop, while disabling drops the state, the time and pending triggers.
 */
#include "platform/animation/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/animation/IAnimationEventReceiver.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/ErrorGuard.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"

namespace Brackwell::Platform {

namespace {
// A looping clip crosses at most this many cycles in one step; more would be
// a clip far shorter than a frame, which fires nothing useful that often.
constexpr double MaxCyclesPerStep = 64;
} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

Animator::Animator(const Animator& other)
    : ComponentBase<Animator>(other), _controller(other._controller), _values(other._values) {
    // Triggers are pending work of the original, not settings.
    if (_controller) {
        for (std::size_t i = 0; i < _values.size(); ++i) {
            if (_controller->Parameters()[i].Kind == AnimatorParameterKind::Trigger) _values[i] = 0;
        }
    }
}

// The values are rebuilt before any state is entered, since they are indexed by the new
// controller's parameters. On an inactive animator no state is entered here; OnEnable does it
// later.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    ResetValues();
    _state.reset();
    if (IsActiveAndEnabled()) EnterDefault();
}

// Everything is held as a float: triggers start at 0 whatever their default says, bools become
// exactly 0 or 1, and other kinds keep their default.
void Animator::ResetValues() {
    _values.clear();
    if (!_controller) return;
    for (const auto& p : _controller->Parameters()) {
        _values.push_back(p.Kind == AnimatorParameterKind::Trigger ? 0.0f
                          : p.Kind == AnimatorParameterKind::Bool  ? (p.Default != 0 ? 1.0f : 0.0f)
                                                                   : p.Default);
    }
}

// Finds a parameter only when both name and kind match, so SetFloat on a bool parameter is treated
// like an unknown name.
std::optional<std::size_t> Animator::Parameter(std::string_view name, AnimatorParameterKind kind) const {
    if (!_controller) return std::nullopt;
    auto index = _controller->ParameterIndex(name);
    if (!index || _controller->Parameters()[*index].Kind != kind) return std::nullopt;
    return index;
}

void Animator::Record(std::string change) {
    if (_recording) _changes.push_back(std::move(change));
}

// The change is recorded before the lookup, so with recording on, a call that names no bool
// parameter still appears in the list.
void Animator::SetBool(std::string_view name, bool value) {
    Record("SetBool(" + std::string(name) + (value ? ",true)" : ",false)"));
    auto index = Parameter(name, AnimatorParameterKind::Bool);
    if (!index) {
        Log::Warning("[Animator] No bool parameter \"" + std::string(name) + "\" on " + GetGameObject().Name());
        return;
    }
    _values[*index] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    auto index = Parameter(name, AnimatorParameterKind::Bool);
    return index && _values[*index] != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    Record("SetFloat(" + std::string(name) + "," + std::to_string(value) + ")");
    auto index = Parameter(name, AnimatorParameterKind::Float);
    if (!index || !std::isfinite(value)) {
        Log::Warning("[Animator] No float parameter \"" + std::string(name) + "\" on " + GetGameObject().Name() +
                     " or the value is not finite");
        return;
    }
    _values[*index] = value;
}

float Animator::GetFloat(std::string_view name) const {
    auto index = Parameter(name, AnimatorParameterKind::Float);
    return index ? _values[*index] : 0.0f;
}

// The trigger stays pending until a transition that tests it is taken, ResetTrigger clears it, the
// animator is disabled or the controller is replaced. Setting it twice before then counts once.
void Animator::SetTrigger(std::string_view name) {
    Record("SetTrigger(" + std::string(name) + ")");
    auto index = Parameter(name, AnimatorParameterKind::Trigger);
    if (!index) {
        Log::Warning("[Animator] No trigger \"" + std::string(name) + "\" on " + GetGameObject().Name());
        return;
    }
    _values[*index] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    Record("ResetTrigger(" + std::string(name) + ")");
    if (auto index = Parameter(name, AnimatorParameterKind::Trigger)) _values[*index] = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    auto index = Parameter(name, AnimatorParameterKind::Trigger);
    return index && _values[*index] != 0;
}

std::string Animator::CurrentStateName() const {
    if (!_controller || !_state) return {};
    return _controller->States()[*_state].Name;
}

void Animator::OnEnable() {
    EnterDefault();
    _phase = GetEngine().Loop().AddCallback(FramePhase::Animators, "Animator", [this] {
        Step(GetEngine().GetTime().DeltaTime(), true);
    });
}

// Raising the epoch tells an event batch still being delivered that the animator was disabled,
// even if a handler enables it again straight away.
void Animator::OnDisable() {
    _phase.Dispose();
    ++_epoch;
    _state.reset();
    _time = 0;
    if (_controller) {
        for (std::size_t i = 0; i < _values.size(); ++i) {
            if (_controller->Parameters()[i].Kind == AnimatorParameterKind::Trigger) _values[i] = 0;
        }
    }
}

void Animator::EnterDefault() {
    if (!_controller) return;
    _state = _controller->DefaultStateIndex();
    _time = 0;
    _fresh = true;
}

// A step of zero, a negative one or NaN still lets a transition react to changed parameters, but
// moves no time and fires no events. Events at time 0 of a state entered this way wait for the
// next real step, because the fresh mark stays set.
void Animator::Tick(float dt) {
    if (!(dt > 0)) {
        if (_controller && _state) ApplyTransition();
        return;
    }
    Step(dt, true);
}

// Takes at most one transition per call, the first in resolved order whose conditions all hold;
// one without conditions passes at once.
bool Animator::ApplyTransition() {
    const auto& params = _controller->Parameters();
    for (const auto& t : _controller->Resolved()) {
        // A transition without a source applies from any state except its own target, which would
        // otherwise restart on every step. One with a source may lead back to the same state.
        if (t.From ? *t.From != *_state : t.To == *_state) continue;
        bool pass = true;
        for (const auto& c : t.Conditions) {
            const float v = _values[c.Parameter];
            switch (c.Mode) {
            case AnimatorConditionMode::Trigger:
            case AnimatorConditionMode::IfTrue: pass = v != 0; break;
            case AnimatorConditionMode::IfFalse: pass = v == 0; break;
            case AnimatorConditionMode::Greater: pass = v > c.Threshold; break;
            case AnimatorConditionMode::Less: pass = v < c.Threshold; break;
            }
            if (!pass) break;
        }
        if (!pass) continue;
        // Triggers are used up only once the whole transition passes, so one that fails on another
        // condition leaves them pending for later transitions or steps.
        for (const auto& c : t.Conditions) {
            if (params[c.Parameter].Kind == AnimatorParameterKind::Trigger) _values[c.Parameter] = 0;
        }
        _state = t.To;
        _time = 0;
        _fresh = true;
        return true;
    }
    return false;
}

void Animator::Step(float dt, bool fireEvents) {
    if (!_controller || !_state) return;
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    ApplyTransition();
    const auto& state = _controller->States()[*_state];
    const double prev = _time;
    const bool fresh = _fresh;
    const double length = state.Length;
    const bool looping = state.Loop && length > 0;
    double now = prev + dt;
    // A clip that does not loop stops at its length. From then on the previous and current times
    // are equal, so its last event does not fire again.
    if (!looping) now = std::min(now, length);
    _time = now;
    _fresh = false;
    if (!fireEvents || state.Events.empty()) return;

    // Gather first: receivers may change the state or deactivate the object.
    std::vector<const AnimationEventKey*> due;
    // The range excludes its start, as an event exactly there fired in the step before. A freshly
    // entered state includes it, or events at time 0 would be missed.
    auto crossed = [&](double at) { return (fresh ? at >= prev : at > prev) && at <= now; };
    // Time keeps growing across cycles instead of wrapping. With length 2, going from 1.5 to 2.5
    // visits cycles 0 and 1: an event at 0.25 is tested at 0.25, which is already past, and at
    // 2.25, which fires.
    if (looping) {
        double first = std::floor(prev / length);
        const double last = std::floor(now / length);
        first = std::max(first, last - MaxCyclesPerStep);
        for (double k = first; k <= last; ++k) {
            for (const auto& e : state.Events) {
                if (crossed(k * length + std::min<double>(e.Time, length))) due.push_back(&e);
            }
        }
    } else {
        for (const auto& e : state.Events) {
            if (crossed(std::min<double>(e.Time, length))) due.push_back(&e);
        }
    }
    // Keep the controller alive while its events are delivered.
    auto controller = _controller;
    const auto epoch = _epoch;
    if (!due.empty()) RefreshReceivers();
    for (const auto* e : due) {
        // A handler that merely causes a state change does not stop the batch; disabling the
        // animator does.
        if (_epoch != epoch || !IsActiveAndEnabled()) break;
        Deliver(e->Receiver, e->Argument);
    }
}

void Animator::FireEvent(std::string_view name, std::optional<int> argument) {
    RefreshReceivers();
    Deliver(std::string(name), argument);
}

void Animator::RefreshReceivers() {
    // Rebuilt for every batch of events: components come and go, and events
    // are few.
    _receivers.Clear();
    // Taken before any registers, as a registration may add components.
    GameObject& object = GetGameObject();
    std::vector<std::pair<Component*, IAnimationEventReceiver*>> receivers;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (auto* receiver = ComponentCast<IAnimationEventReceiver>(&component)) receivers.emplace_back(&component, receiver);
    }
    for (const auto& entry : receivers) {
        Component* component = entry.first;
        IAnimationEventReceiver* receiver = entry.second;
        // Each registration picks up the current owner, so it is switched per component and
        // cleared after the loop.
        _receivers.SetOwner(component);
        ErrorGuard::Run(component->TypeTag(), [&] { receiver->RegisterAnimationEvents(_receivers); });
    }
    _receivers.SetOwner(nullptr);
}

void Animator::Deliver(const std::string& name, std::optional<int> argument) {
    GameObject& object = GetGameObject();
    if (_receivers.Invoke(name, argument)) return;
    // The insert succeeds only the first time, so a name without a receiver is logged once per
    // animator, not on every loop of the clip.
    if (_warned.insert(name).second) {
        Log::Warning("[Animator] No receiver for animation event \"" + name + "\" on " + object.Name());
    }
}

} // namespace Brackwell::Platform

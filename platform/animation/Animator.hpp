// The animator stand-in: a component that plays a controller's states and
// calls the named event receivers on its object when its clips pass their
// events. In the animators phase, in enable order, each animator applies one
// transition, advances by the scaled delta and fires the events it crossed;
// nothing fires inside SetTrigger, SetActive or Tick(0). Deactivation drops
// pending triggers and the clip; the next activation replays the default
// state from 0.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationEventRegistry.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"

namespace Brackwell::Platform {

class Animator : public ComponentBase<Animator> {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    // Copies the controller and the parameter values, not the playback.
    Animator(const Animator& other);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    // Unknown names and mismatched types log a warning and change nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // A trigger stays set until a transition consumes it (or the object is deactivated).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Tick(0) applies the parameters (one transition) without advancing time
    // or firing events; a positive dt also advances and fires.
    void Tick(float dt);
    // Calls the receivers of the name now, as a clip event would.
    void FireEvent(std::string_view name, std::optional<int> argument = std::nullopt);

    // The playing state's name, empty without a controller or while inactive.
    std::string CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    // Seconds into the playing state (past the length for looping states).
    double StateTime() const { return _time; }

    // While on, parameter calls are recorded as "SetBool(IsRunning,true)",
    // "SetTrigger(Hide)", ... in call order, for tests. Off by default, so a
    // long run does not grow the record.
    void RecordParameterChanges(bool on) { _recording = on; }
    const std::vector<std::string>& ParameterChanges() const { return _changes; }
    void ClearParameterChanges() { _changes.clear(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Record(std::string change);
    void ResetValues();
    void EnterDefault();
    void Step(float dt, bool fireEvents);
    bool ApplyTransition();
    void RefreshReceivers();
    void Deliver(const std::string& name, std::optional<int> argument);
    std::optional<std::size_t> Parameter(std::string_view name, AnimatorParameterKind kind) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<float> _values; // bools and triggers as 0 or 1
    std::optional<std::size_t> _state;
    double _time = 0;
    bool _fresh = true; // the state was just entered: events at its start are still due
    std::uint64_t _epoch = 0;
    bool _recording = false;
    std::vector<std::string> _changes;
    AnimationEventRegistry _receivers;
    std::set<std::string, std::less<>> _warned;
    Disposable _phase;
};

} // namespace Brackwell::Platform

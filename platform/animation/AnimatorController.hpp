// An animator controller as plain data: parameters, states (clip length, loop
// flag, timed events), instant transitions on triggers, bools or floats, and
// the default state. Templates declare controllers in their JSON; FromJson
// reads and checks one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Brackwell::Platform {

enum class AnimatorParameterKind { Bool, Trigger, Float };

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterKind Kind = AnimatorParameterKind::Bool;
    // A bool's default is non-zero for true.
    float Default = 0;
};

// Calls the receiver of that name on the animator's object when the clip
// passes the time (seconds into the clip).
struct AnimationEventKey {
    float Time = 0;
    std::string Receiver;
    std::optional<int> Argument;
};

struct AnimatorState {
    std::string Name;
    float Length = 0;
    bool Loop = false;
    std::vector<AnimationEventKey> Events;
};

enum class AnimatorConditionMode { Trigger, IfTrue, IfFalse, Greater, Less };

struct AnimatorCondition {
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::Trigger;
    float Threshold = 0;
};

struct AnimatorTransition {
    // Empty: from any state (but never into the state it is already in).
    std::string From;
    std::string To;
    // All must hold; the triggers among them are consumed when it is taken.
    std::vector<AnimatorCondition> Conditions;
};

class AnimatorController {
public:
    AnimatorController() = default;
    // Checks names, references, lengths and times; throws FormatError naming
    // the field at fault. Events are sorted by time, keeping authored order.
    AnimatorController(std::vector<AnimatorParameter> parameters, std::vector<AnimatorState> states,
                       std::vector<AnimatorTransition> transitions, std::string defaultState);

    // { "Parameters": [{ "Name", "Type": "Bool"|"Trigger"|"Float", "Default" }],
    //   "States": [{ "Name", "Length", "Loop", "Events": [{ "Time", "Receiver", "Argument" }] }],
    //   "Transitions": [{ "From" (omitted or "Any"), "To",
    //                     "Conditions": [{ "Parameter", "Mode", "Threshold" }] }],
    //   "DefaultState" }
    static AnimatorController FromJson(const nlohmann::json& json);

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    const std::string& DefaultState() const { return _defaultState; }
    std::size_t DefaultStateIndex() const { return _defaultIndex; }

    std::optional<std::size_t> ParameterIndex(std::string_view name) const;
    std::optional<std::size_t> StateIndex(std::string_view name) const;

    // Transitions resolved to indices, for the animator.
    struct ResolvedCondition {
        std::size_t Parameter;
        AnimatorConditionMode Mode;
        float Threshold;
    };
    struct ResolvedTransition {
        std::optional<std::size_t> From;
        std::size_t To;
        std::vector<ResolvedCondition> Conditions;
    };
    const std::vector<ResolvedTransition>& Resolved() const { return _resolved; }

private:
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::string _defaultState;
    std::size_t _defaultIndex = 0;
    std::unordered_map<std::string, std::size_t> _parameterIndex;
    std::unordered_map<std::string, std::size_t> _stateIndex;
    std::vector<ResolvedTransition> _resolved;
};

} // namespace Brackwell::Platform

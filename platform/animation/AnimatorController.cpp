/*
 * Checks animator controllers and turns their references by name into indices. FromJson looks at
 * the shape and types of the JSON and fills plain vectors; the constructor then checks names,
 * references and ranges, whichever way the vectors were made. Parameters and states are indexed
 * before transitions, because resolving a transition needs both maps. Problems are thrown as
 * FormatError with a path to the field, so a controller that breaks a rule is never finished.
 */
#include "platform/animation/AnimatorController.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/core/Exceptions.hpp"
#include "platform/core/JsonNumber.hpp"

namespace Brackwell::Platform {

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw FormatError("Animator controller: " + where + ": " + what);
}

// Rejects NaN and infinity before any comparison: NaN < 0 is false, so a NaN length or time would
// slip through the negative checks and then upset the sort by time.
void RequireFinite(float value, const std::string& where) {
    if (!std::isfinite(value)) Fail(where, "must be a finite number");
}

// Reads one field as T, using the fallback when the key is absent and failing when there is none.
// A key that is present with the wrong type fails even if a fallback was given.
template <class T>
T Read(const nlohmann::json& object, const char* key, const std::string& where, std::optional<T> fallback = {}) {
    // In nlohmann::json, find on a value that is not an object gives end(), so an entry such as 5
    // in "Parameters" is reported as Parameters[0].Name "is missing".
    auto it = object.find(key);
    if (it == object.end()) {
        if (fallback) return *fallback;
        Fail(where + "." + key, "is missing");
    }
    // Numbers take their own path because the library's get converts between number types without
    // a range check. Bool counts as arithmetic in C++, so it is excluded by hand and goes through
    // get, which accepts a JSON boolean only.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (!it->is_number()) Fail(where + "." + key, "has the wrong type");
        const auto number = JsonNumberAs<T>(*it);
        if (!number) Fail(where + "." + key, "is out of range");
        return *number;
    } else {
        try {
            return it->get<T>();
        } catch (const nlohmann::json::exception&) {
            // Turns the library's exception into a FormatError with the field's path, so callers
            // have one error type to handle for bad fields.
            Fail(where + "." + key, "has the wrong type");
        }
    }
}

AnimatorParameterKind ParseKind(const std::string& text, const std::string& where) {
    if (text == "Bool") return AnimatorParameterKind::Bool;
    if (text == "Trigger") return AnimatorParameterKind::Trigger;
    if (text == "Float") return AnimatorParameterKind::Float;
    Fail(where, "unknown parameter type \"" + text + "\"");
}

AnimatorConditionMode ParseMode(const std::string& text, const std::string& where) {
    if (text == "Trigger") return AnimatorConditionMode::Trigger;
    if (text == "IfTrue") return AnimatorConditionMode::IfTrue;
    if (text == "IfFalse") return AnimatorConditionMode::IfFalse;
    if (text == "Greater") return AnimatorConditionMode::Greater;
    if (text == "Less") return AnimatorConditionMode::Less;
    Fail(where, "unknown condition mode \"" + text + "\"");
}

// Ties each condition mode to the one parameter kind it can test. Values are all stored as floats
// in the animator, so a mismatch would not show up by itself later.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterKind kind) {
    switch (mode) {
    case AnimatorConditionMode::Trigger: return kind == AnimatorParameterKind::Trigger;
    case AnimatorConditionMode::IfTrue:
    case AnimatorConditionMode::IfFalse: return kind == AnimatorParameterKind::Bool;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less: return kind == AnimatorParameterKind::Float;
    }
    // Reached only by a value outside the enumerators, which then fits nothing.
    return false;
}

} // namespace

AnimatorController::AnimatorController(std::vector<AnimatorParameter> parameters, std::vector<AnimatorState> states,
                                       std::vector<AnimatorTransition> transitions, std::string defaultState)
    : _parameters(std::move(parameters)),
      _states(std::move(states)),
      _transitions(std::move(transitions)),
      _defaultState(std::move(defaultState)) {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        const auto where = "Parameters[" + std::to_string(i) + "]";
        if (_parameters[i].Name.empty()) Fail(where + ".Name", "is empty");
        RequireFinite(_parameters[i].Default, where + ".Default");
        // emplace leaves the map alone when the name exists and returns false in second, so one
        // call both indexes the parameter and finds duplicates.
        if (!_parameterIndex.emplace(_parameters[i].Name, i).second) {
            Fail(where + ".Name", "\"" + _parameters[i].Name + "\" is declared twice");
        }
    }
    if (_states.empty()) Fail("States", "needs at least one state");
    for (std::size_t i = 0; i < _states.size(); ++i) {
        auto& state = _states[i];
        const auto where = "States[" + std::to_string(i) + "]";
        if (state.Name.empty()) Fail(where + ".Name", "is empty");
        RequireFinite(state.Length, where + ".Length");
        if (state.Length < 0) Fail(where + ".Length", "must not be negative");
        for (std::size_t e = 0; e < state.Events.size(); ++e) {
            const auto ew = where + ".Events[" + std::to_string(e) + "]";
            RequireFinite(state.Events[e].Time, ew + ".Time");
            if (state.Events[e].Time < 0) Fail(ew + ".Time", "must not be negative");
            if (state.Events[e].Receiver.empty()) Fail(ew + ".Receiver", "is empty");
        }
        // The sort is stable so that events at the same time keep their authored order: times 1.5
        // (A), 0.5 (B), 1.5 (C) become B, A, C. It runs after the times are known to be finite,
        // since NaN would break the ordering the sort needs.
        std::stable_sort(state.Events.begin(), state.Events.end(),
                         [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.Time < b.Time; });
        if (!_stateIndex.emplace(state.Name, i).second) {
            Fail(where + ".Name", "\"" + state.Name + "\" is declared twice");
        }
    }
    // front() is valid because an empty state list has already been refused. The name is stored,
    // so DefaultState() returns the real state's name even if none was given.
    if (_defaultState.empty()) _defaultState = _states.front().Name;
    auto def = StateIndex(_defaultState);
    if (!def) Fail("DefaultState", "names no state: \"" + _defaultState + "\"");
    _defaultIndex = *def;
    for (std::size_t i = 0; i < _transitions.size(); ++i) {
        const auto& t = _transitions[i];
        const auto where = "Transitions[" + std::to_string(i) + "]";
        // From stays without a value when the source name is empty, which stands for any state; a
        // name that is given must exist.
        ResolvedTransition r;
        if (!t.From.empty()) {
            r.From = StateIndex(t.From);
            if (!r.From) Fail(where + ".From", "names no state: \"" + t.From + "\"");
        }
        auto to = StateIndex(t.To);
        if (!to) Fail(where + ".To", "names no state: \"" + t.To + "\"");
        r.To = *to;
        if (t.Conditions.empty()) Fail(where + ".Conditions", "needs at least one condition");
        for (std::size_t c = 0; c < t.Conditions.size(); ++c) {
            const auto& cond = t.Conditions[c];
            const auto cw = where + ".Conditions[" + std::to_string(c) + "]";
            auto p = ParameterIndex(cond.Parameter);
            if (!p) Fail(cw + ".Parameter", "names no parameter: \"" + cond.Parameter + "\"");
            // Indexing by *p relies on the parameter having been found just above, and the kind is
            // taken from the declaration, not from the condition.
            if (!ModeFits(cond.Mode, _parameters[*p].Kind)) Fail(cw + ".Mode", "does not fit the parameter's type");
            RequireFinite(cond.Threshold, cw + ".Threshold");
            r.Conditions.push_back({*p, cond.Mode, cond.Threshold});
        }
        // One entry is added per transition in order, so Resolved() and Transitions() match index
        // by index.
        _resolved.push_back(std::move(r));
    }
}

// Reads the JSON form into plain vectors and leaves names, references and signs to the
// constructor. Keys that are not asked for are ignored.
AnimatorController AnimatorController::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) Fail("root", "must be an object");
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    const auto empty = nlohmann::json::array();
    auto list = [&](const char* key) -> const nlohmann::json& {
        auto it = json.find(key);
        // An absent list counts as empty. For "States" this only delays the failure, since the
        // constructor needs at least one.
        if (it == json.end()) return empty;
        if (!it->is_array()) Fail(key, "must be an array");
        return *it;
    };
    const auto& ps = list("Parameters");
    for (std::size_t i = 0; i < ps.size(); ++i) {
        const auto where = "Parameters[" + std::to_string(i) + "]";
        AnimatorParameter p;
        p.Name = Read<std::string>(ps[i], "Name", where);
        p.Kind = ParseKind(Read<std::string>(ps[i], "Type", where), where + ".Type");
        auto def = ps[i].find("Default");
        if (def != ps[i].end()) {
            // Lets a default be written as true or false as well as a number: true becomes 1 and
            // false 0, the form in which the animator holds its values.
            if (def->is_boolean()) {
                p.Default = def->get<bool>() ? 1.0f : 0.0f;
            } else if (def->is_number()) {
                const auto number = JsonNumberAs<float>(*def);
                if (!number) Fail(where + ".Default", "is out of range");
                p.Default = *number;
            } else {
                Fail(where + ".Default", "has the wrong type");
            }
        }
        parameters.push_back(std::move(p));
    }
    const auto& ss = list("States");
    for (std::size_t i = 0; i < ss.size(); ++i) {
        const auto where = "States[" + std::to_string(i) + "]";
        AnimatorState s;
        s.Name = Read<std::string>(ss[i], "Name", where);
        s.Length = Read<float>(ss[i], "Length", where, 0.0f);
        s.Loop = Read<bool>(ss[i], "Loop", where, false);
        auto events = ss[i].find("Events");
        if (events != ss[i].end()) {
            if (!events->is_array()) Fail(where + ".Events", "must be an array");
            for (std::size_t e = 0; e < events->size(); ++e) {
                const auto& ev = (*events)[e];
                const auto ew = where + ".Events[" + std::to_string(e) + "]";
                AnimationEventKey key;
                key.Time = Read<float>(ev, "Time", ew);
                key.Receiver = Read<std::string>(ev, "Receiver", ew);
                // Argument is read only when present, so an event without one stays distinct from
                // an event with argument 0.
                if (ev.contains("Argument")) key.Argument = Read<int>(ev, "Argument", ew);
                s.Events.push_back(std::move(key));
            }
        }
        states.push_back(std::move(s));
    }
    const auto& ts = list("Transitions");
    for (std::size_t i = 0; i < ts.size(); ++i) {
        const auto where = "Transitions[" + std::to_string(i) + "]";
        AnimatorTransition t;
        t.From = Read<std::string>(ts[i], "From", where, std::string());
        // Both "Any" and an absent key end as an empty From, the constructor's mark for any state.
        if (t.From == "Any") t.From.clear();
        t.To = Read<std::string>(ts[i], "To", where);
        auto conds = ts[i].find("Conditions");
        // Unlike the top-level lists, "Conditions" must be present. An empty array passes here and
        // is refused by the constructor.
        if (conds == ts[i].end() || !conds->is_array()) Fail(where + ".Conditions", "must be an array");
        for (std::size_t c = 0; c < conds->size(); ++c) {
            const auto cw = where + ".Conditions[" + std::to_string(c) + "]";
            AnimatorCondition cond;
            cond.Parameter = Read<std::string>((*conds)[c], "Parameter", cw);
            cond.Mode = ParseMode(Read<std::string>((*conds)[c], "Mode", cw), cw + ".Mode");
            cond.Threshold = Read<float>((*conds)[c], "Threshold", cw, 0.0f);
            t.Conditions.push_back(std::move(cond));
        }
        transitions.push_back(std::move(t));
    }
    return AnimatorController(std::move(parameters), std::move(states), std::move(transitions),
                              Read<std::string>(json, "DefaultState", "root", std::string()));
}

// The map is keyed by std::string, so each lookup builds a temporary string from the view. The
// animator can avoid that for transitions by using the resolved indices.
std::optional<std::size_t> AnimatorController::ParameterIndex(std::string_view name) const {
    auto it = _parameterIndex.find(std::string(name));
    if (it == _parameterIndex.end()) return std::nullopt;
    return it->second;
}

std::optional<std::size_t> AnimatorController::StateIndex(std::string_view name) const {
    auto it = _stateIndex.find(std::string(name));
    if (it == _stateIndex.end()) return std::nullopt;
    return it->second;
}

} // namespace Brackwell::Platform

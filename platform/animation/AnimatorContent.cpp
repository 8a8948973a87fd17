// The content form of the engine's animator, so screen templates can carry
// their controller:
//     { "type": "Animator", "fields": { "Controller": {
//         "Parameters": [{ "Name": "Hide", "Type": "Trigger" }],
//         "States": [{ "Name": "Shown", "Length": 1.5, "Loop": false,
//                      "Events": [{ "Time": 1.5, "Receiver": "Animator_Internal_OnShown" }] }, ...],
//         "Transitions": [{ "From": "Shown", "To": "Hidden",
//                           "Conditions": [{ "Parameter": "Hide", "Mode": "Trigger" }] }],
//         "DefaultState": "Shown" } } }
// Parameter types: Bool, Trigger, Float ("Default" a number, bools 0 or 1);
// condition modes: Trigger, IfTrue, IfFalse, Greater, Less ("Threshold");
// "From" omitted or "Any" for any state.
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

namespace {

using Platform::FieldReader;
using Platform::FieldRule;

// Looks the text up in a short list of name and value pairs, with an exact, case-sensitive match.
// The caller names T explicitly and passes its visitor as the reader, so a Fields that uses this
// compiles only where its V converts to FieldReader&.
template <class T>
T ParseName(FieldReader& reader, const char* key, const std::string& text,
            const std::vector<std::pair<const char*, T>>& names) {
    std::string known;
    for (const auto& [name, value] : names) {
        if (text == name) return value;
        // The list of choices grows while the search runs, so it is complete exactly when nothing
        // matched: "Int" as a parameter type gives "'Int' is not one of: Bool, Trigger, Float".
        known += known.empty() ? "" : ", ";
        known += name;
    }
    // No value is returned past this point, so the function relies on Fail not returning.
    reader.Fail(reader.FieldPath(key), "'" + text + "' is not one of: " + known);
}

// Wraps the engine's parameter so that a reader can fill it. The type arrives as text in a local
// and is turned into the enum once the fields are read.
struct ParameterRecord {
    Platform::AnimatorParameter Value;
    template <class V>
    void Fields(V& v) {
        std::string type;
        v.Required("Name", Value.Name).Required("Type", type).Field("Default", Value.Default);
        Value.Kind = ParseName<Platform::AnimatorParameterKind>(v, "Type", type,
                                                                 {{"Bool", Platform::AnimatorParameterKind::Bool},
                                                                  {"Trigger", Platform::AnimatorParameterKind::Trigger},
                                                                  {"Float", Platform::AnimatorParameterKind::Float}});
    }
};

struct EventRecord {
    Platform::AnimationEventKey Value;
    template <class V>
    void Fields(V& v) {
        // The controller's constructor repeats the lower bound and also requires a finite time,
        // because controllers can be built without passing through this record.
        v.Required("Time", Value.Time, FieldRule::AtLeast(0))
            .Required("Receiver", Value.Receiver)
            .Field("Argument", Value.Argument);
    }
};

// Reads one state, unwrapping its events into the engine's own struct.
struct StateRecord {
    Platform::AnimatorState Value;
    template <class V>
    void Fields(V& v) {
        std::vector<EventRecord> events;
        v.Required("Name", Value.Name)
            .Field("Length", Value.Length, FieldRule::AtLeast(0))
            .Field("Loop", Value.Loop)
            .Field("Events", events);
        // Events are appended in authored order; the controller sorts them by time later and keeps
        // this order for equal times. Because it appends, a second run of Fields on the same
        // record would add the events again.
        for (auto& e : events) Value.Events.push_back(std::move(e.Value));
    }
};

struct ConditionRecord {
    Platform::AnimatorCondition Value;
    template <class V>
    void Fields(V& v) {
        std::string mode;
        v.Required("Parameter", Value.Parameter).Required("Mode", mode).Field("Threshold", Value.Threshold);
        using Mode = Platform::AnimatorConditionMode;
        // Only the spelling of the mode is settled here. Whether it suits the parameter's type is
        // checked by the controller, which knows the parameters.
        Value.Mode = ParseName<Mode>(v, "Mode", mode,
                                     {{"Trigger", Mode::Trigger},
                                      {"IfTrue", Mode::IfTrue},
                                      {"IfFalse", Mode::IfFalse},
                                      {"Greater", Mode::Greater},
                                      {"Less", Mode::Less}});
    }
};

struct TransitionRecord {
    Platform::AnimatorTransition Value;
    template <class V>
    void Fields(V& v) {
        std::vector<ConditionRecord> conditions;
        v.Field("From", Value.From).Required("To", Value.To).Required("Conditions", conditions);
        // The controller takes an empty From as any state, so "Any" has to become empty here or it
        // would be looked up as a state name.
        if (Value.From == "Any") Value.From.clear();
        for (auto& c : conditions) Value.Conditions.push_back(std::move(c.Value));
    }
};

// Gathers the whole controller before anything is cross-checked, so transitions may name states
// and parameters wherever those stand in the content. An empty DefaultState is passed on and means
// the first state.
struct ControllerRecord {
    std::vector<ParameterRecord> Parameters;
    std::vector<StateRecord> States;
    std::vector<TransitionRecord> Transitions;
    std::string DefaultState;
    template <class V>
    void Fields(V& v) {
        v.Field("Parameters", Parameters)
            .Required("States", States)
            .Field("Transitions", Transitions)
            .Field("DefaultState", DefaultState);
    }
};

void ReadAnimator(Platform::Animator& animator, FieldReader& reader) {
    std::optional<ControllerRecord> record;
    reader.Field("Controller", record);
    // Without a controller in the content the animator is left as it was.
    if (!record) return;
    std::vector<Platform::AnimatorParameter> parameters;
    std::vector<Platform::AnimatorState> states;
    std::vector<Platform::AnimatorTransition> transitions;
    // The records exist for reading only; their wrapped values are moved out, so the record's
    // lists must not be used after this.
    for (auto& p : record->Parameters) parameters.push_back(std::move(p.Value));
    for (auto& s : record->States) states.push_back(std::move(s.Value));
    for (auto& t : record->Transitions) transitions.push_back(std::move(t.Value));
    // The constructor does the cross-checks and throws before SetController is called, so on bad
    // content the animator keeps its former controller. The error is raised again through the
    // reader at the "Controller" field, and the message still carries the inner path, such as
    // Transitions[0].To.
    try {
        animator.SetController(std::make_shared<const Platform::AnimatorController>(
            std::move(parameters), std::move(states), std::move(transitions), record->DefaultState));
    } catch (const Platform::FormatError& e) {
        reader.Fail(reader.FieldPath("Controller"), e.what());
    }
}

} // namespace

DOCKMERE_REGISTER(Component, Platform::Animator, "Animator", ReadAnimator);

} // namespace Brackwell::Platform

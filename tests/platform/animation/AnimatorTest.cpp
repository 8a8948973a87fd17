/*
 * Checks when an Animator delivers its clip events, in what order and to whom, by running an
 * object inside a real Engine with a fixed frame time. The fixture puts a Receiver, a Driver and
 * an Animator on one object; the first two write into a shared journal, so the order of its lines
 * is the order in which things happened. A test sets parameters, runs frames or one long step, and
 * compares the journal with the expected lines. Timing follows from the clip lengths and event
 * times in the controller JSON, so a change there shifts the expected results of many tests. The
 * last fixture-free test feeds faulty controller documents to the parser.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/Animator.hpp"
#include "platform/animation/IAnimationEventReceiver.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"

using namespace Brackwell::Platform;

namespace {

using Journal = std::vector<std::string>;

// Records the events it receives; optionally reacts to one.
class Receiver : public ComponentBase<Receiver>, public IAnimationEventReceiver {
public:
    // Keeps a plain pointer, so the journal has to outlive the component and whatever may still
    // call its handlers.
    explicit Receiver(Journal* journal) : _journal(journal) {}
    std::function<void()> OnHiddenDo;
    std::function<void(const std::string&)> OnEventDo;
    void RegisterAnimationEvents(AnimationEventRegistry& r) override {
        for (const char* name : {"Animator_Internal_OnHidden", "Animator_Internal_OnShown", "Animator_Internal_OnStepLeft",
                                 "Animator_Internal_OnStepRight"}) {
            // The handler owns a copy of the name and logs before it runs a callback, so the line
            // is in the journal even when the callback throws. The prefix is cut off:
            // "Animator_Internal_OnHidden" is logged as "OnHidden".
            r.On(name, [this, n = std::string(name)] {
                _journal->push_back(n.substr(std::string("Animator_Internal_").size()));
                if (n == "Animator_Internal_OnHidden" && OnHiddenDo) OnHiddenDo();
                if (OnEventDo) OnEventDo(n);
            });
        }
        // Logs the argument as part of the line, so an argument of 2 gives "Item2". OnDissolved
        // gets no handler in this class, and the test of the missing-receiver warning relies on
        // that.
        r.OnInt("Animator_Internal_OnItemDissolved", [this](int i) { _journal->push_back("Item" + std::to_string(i)); });
    }

private:
    Journal* _journal;
};

// Runs a function in its update, and marks the late-update phase.
class Driver : public ComponentBase<Driver> {
public:
    explicit Driver(Journal* journal) : _journal(journal) {}
    std::function<void()> OnUpdateDo;
    void Update() override {
        // The function is taken out before it runs, so it runs in one update only, and a function
        // it stores for the next frame is not wiped afterwards.
        if (auto f = std::exchange(OnUpdateDo, nullptr)) f();
    }
    // Leaves a mark per frame that shows whether an event came before or after late update. Tests
    // that don't care about phases filter it out through Events().
    void LateUpdate() override { _journal->push_back("late"); }

private:
    Journal* _journal;
};

// Several details here are deliberate test input. Run lists its 0.375 event before the 0.125 one
// to exercise sorting, Hidden has length 0 so its event is due on entry, and a transition without
// "From" acts like one from "Any". The order of the transitions matters too, because the first one
// that matches is taken.
const char* ControllerJson = R"({
  "Parameters": [ {"Name": "Hide", "Type": "Trigger"}, {"Name": "Show", "Type": "Trigger"},
                  {"Name": "IsRunning", "Type": "Bool"}, {"Name": "Dissolve", "Type": "Trigger"} ],
  "States": [
    {"Name": "Shown", "Length": 0.25, "Events": [{"Time": 0.25, "Receiver": "Animator_Internal_OnShown"}]},
    {"Name": "Hidden", "Length": 0, "Events": [{"Time": 0, "Receiver": "Animator_Internal_OnHidden"}]},
    {"Name": "Run", "Length": 0.5, "Loop": true,
     "Events": [{"Time": 0.375, "Receiver": "Animator_Internal_OnStepRight"},
                {"Time": 0.125, "Receiver": "Animator_Internal_OnStepLeft"}]},
    {"Name": "Dissolving", "Length": 0.125,
     "Events": [{"Time": 0.0625, "Receiver": "Animator_Internal_OnItemDissolved", "Argument": 2},
                {"Time": 0.125, "Receiver": "Animator_Internal_OnDissolved"}]}
  ],
  "Transitions": [
    {"From": "Any", "To": "Hidden", "Conditions": [{"Parameter": "Hide", "Mode": "Trigger"}]},
    {"To": "Shown", "Conditions": [{"Parameter": "Show", "Mode": "Trigger"}]},
    {"From": "Shown", "To": "Run", "Conditions": [{"Parameter": "IsRunning", "Mode": "IfTrue"}]},
    {"From": "Run", "To": "Shown", "Conditions": [{"Parameter": "IsRunning", "Mode": "IfFalse"}]},
    {"To": "Dissolving", "Conditions": [{"Parameter": "Dissolve", "Mode": "Trigger"}]}
  ],
  "DefaultState": "Shown"
})";

class AnimatorTest : public ::testing::Test {
protected:
    // A power of two, so adding frames gives exact sums: 8 frames are exactly 0.25 s and 32 frames
    // exactly 1 s. With a step such as 1/30, events placed on a clip's end could slip by a frame
    // through rounding.
    static constexpr double Dt = 1.0 / 32;

    // A new engine, controller and object are built for each test, and the animator starts in
    // Shown at time 0. The raw pointers stored here refer to components that live on the object.
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        controller = std::make_shared<AnimatorController>(AnimatorController::FromJson(nlohmann::json::parse(ControllerJson)));
        object = &engine.CreateObject("Popup");
        receiver = &object->AddComponent<Receiver>(&journal);
        driver = &object->AddComponent<Driver>(&journal);
        animator = &object->AddComponent<Animator>(controller);
    }
    // Callbacks set by tests capture their local variables by reference, and those are gone once
    // the test body returns while the engine lives on until the fixture is destroyed. The receiver
    // pointer must still be valid here, so a test that destroys the receiver has to point it
    // elsewhere.
    void TearDown() override {
        receiver->OnHiddenDo = nullptr;
        receiver->OnEventDo = nullptr;
        driver->OnUpdateDo = nullptr;
    }
    void Frames(int n) { engine.RunFrames(n, Dt); }
    // Returns the journal without the late-update marks, leaving the order of the events
    // unchanged.
    Journal Events() const {
        Journal out;
        for (auto& line : journal) {
            if (line != "late") out.push_back(line);
        }
        return out;
    }

    // Declared before the engine and therefore destroyed after it, so the components' pointers to
    // the journal stay valid while the engine is torn down.
    Journal journal;
    Engine engine;
    std::shared_ptr<AnimatorController> controller;
    GameObject* object = nullptr;
    Receiver* receiver = nullptr;
    Driver* driver = nullptr;
    Animator* animator = nullptr;
};

} // namespace

TEST_F(AnimatorTest, EventsComeInTheAnimatorPhaseAfterTheTriggerCallNeverInsideIt) {
    Frames(8); // the show clip ends at 0.25 s
    EXPECT_EQ(Events(), (Journal{"OnShown"}));
    journal.clear();
    // "set" is written right after SetTrigger returns. Had the event been delivered inside that
    // call, "OnHidden" would stand in front of it.
    driver->OnUpdateDo = [&] {
        animator->SetTrigger("Hide");
        journal.push_back("set");
    };
    object->SetActive(true);
    Frames(1);
    // The zero-length hide clip fires in the same frame, before late update.
    EXPECT_EQ(journal, (Journal{"set", "OnHidden", "late"}));
    // Leaves Hidden first, because a transition does not lead into the state that is already
    // current.
    animator->SetTrigger("Show");
    Frames(1);
    journal.clear();
    animator->SetTrigger("Hide");
    // A step of zero time takes the transition and uses up the trigger, yet the event of Hidden at
    // time 0 is not delivered by it.
    animator->Tick(0);
    EXPECT_TRUE(journal.empty()) << "no event inside SetTrigger or Tick(0)";
    EXPECT_TRUE(animator->IsInState("Hidden"));
    EXPECT_FALSE(animator->IsTriggerSet("Hide")) << "consumed by the transition Tick(0) applied";
}

TEST_F(AnimatorTest, EveryHideTriggerReportsItsEnd) {
    int hidden = 0;
    for (int round = 0; round < 3; ++round) {
        // Going through Shown makes Hide enter Hidden anew in each round. The journal is not
        // cleared between rounds, so the count grows by one: 1, 2, 3.
        animator->SetTrigger("Show");
        Frames(1);
        animator->SetTrigger("Hide");
        Frames(1);
        hidden = static_cast<int>(std::count(journal.begin(), journal.end(), "OnHidden"));
        EXPECT_EQ(hidden, round + 1) << "round " << round;
    }
}

TEST_F(AnimatorTest, ATriggerSetInsideAReceiverWaitsForTheNextStep) {
    // Runs while the events of the frame are being delivered, after the transitions of that frame
    // were chosen. That is why the state is still Hidden when the frame ends.
    receiver->OnHiddenDo = [&] { animator->SetTrigger("Dissolve"); };
    animator->SetTrigger("Hide");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Hidden"));
    journal.clear();
    LogCapture capture;
    // Four frames are 0.125 s, the whole length of Dissolving. Its event at 0.0625 falls on the
    // second frame and the one at 0.125 on the fourth.
    Frames(4);
    EXPECT_EQ(Events(), (Journal{"Item2"})) << "int events carry their argument";
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << "OnDissolved has no receiver";
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Animator_Internal_OnDissolved"));
    animator->SetTrigger("Dissolve");
    Frames(8);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << "an unknown receiver warns once";
}

TEST_F(AnimatorTest, LoopingStateFiresEveryLoopWhileTheBoolHolds) {
    animator->SetBool("IsRunning", false);
    EXPECT_TRUE(animator->ParameterChanges().empty()) << "nothing is recorded unless asked";
    animator->RecordParameterChanges(true);
    animator->SetBool("IsRunning", true);
    // From entry at time 0 the step events fall at 0.125, 0.375, 0.625 and 0.875 s.
    Frames(32); // 1 s: two loops of 0.5 s
    EXPECT_EQ(Events(), (Journal{"OnStepLeft", "OnStepRight", "OnStepLeft", "OnStepRight"}))
        << "events are ordered by time whatever their authored order";
    animator->SetBool("IsRunning", false);
    journal.clear();
    // Shown ends after 8 of these frames. It does not loop, so the other 24 add no further event.
    Frames(32);
    EXPECT_EQ(Events(), (Journal{"OnShown"})) << "footsteps stop, the show clip plays once";
    // The very first SetBool is missing because it was made before recording was switched on.
    EXPECT_EQ(animator->ParameterChanges(), (Journal{"SetBool(IsRunning,true)", "SetBool(IsRunning,false)"}));
}

TEST_F(AnimatorTest, OneLongStepStillFiresEveryLoopOnce) {
    animator->SetBool("IsRunning", true);
    // Enters Run and leaves it at 1/32 s, before its first event at 0.125.
    Frames(1);
    journal.clear();
    // Moves Run from 0.03125 to 1.03125 s, past the events at 0.125, 0.375, 0.625 and 0.875, but
    // short of the next one at 1.125.
    engine.Step(1.0); // crosses two loops in one step
    EXPECT_EQ(Events(), (Journal{"OnStepLeft", "OnStepRight", "OnStepLeft", "OnStepRight"}));
}

TEST_F(AnimatorTest, DeactivationDropsPendingWorkAndActivationReplaysTheDefault) {
    Frames(4); // halfway through the show clip
    // Deactivated before a frame could use it, the trigger is still waiting when the object goes
    // inactive. If it survived, the animator would go to Hidden on return instead of replaying
    // Shown.
    animator->SetTrigger("Hide");
    object->SetActive(false);
    Frames(16);
    EXPECT_TRUE(Events().empty()) << "nothing plays while inactive";
    object->SetActive(true);
    EXPECT_FALSE(animator->IsTriggerSet("Hide")) << "the trigger was dropped";
    EXPECT_EQ(animator->StateTime(), 0.0);
    Frames(8);
    EXPECT_EQ(Events(), (Journal{"OnShown"})) << "the default state plays again from 0";
}

TEST_F(AnimatorTest, EveryReceiverOfANameIsCalledInAddOrder) {
    animator->SetBool("IsRunning", true);
    Frames(1);
    journal.clear();
    object->AddComponent<Receiver>(&journal);
    // Goes from 0.03125 to 0.43125 s, so both step events are due. The result is grouped by event
    // and not by receiver: both receivers hear the left step before either hears the right one.
    engine.Step(0.4);
    EXPECT_EQ(Events(), (Journal{"OnStepLeft", "OnStepLeft", "OnStepRight", "OnStepRight"}));
}

TEST_F(AnimatorTest, AReceiverThatDeactivatesTheObjectStopsTheRestOfTheBatch) {
    animator->SetBool("IsRunning", true);
    Frames(1);
    journal.clear();
    // The object goes inactive in the middle of a delivery, and the right step, due in the same
    // engine step, has to be dropped.
    receiver->OnEventDo = [&](const std::string&) { object->SetActive(false); };
    engine.Step(0.4); // step left and right are both due
    EXPECT_EQ(Events(), (Journal{"OnStepLeft"}));
}

TEST_F(AnimatorTest, FireEventCallsReceiversDirectlyAndFaultsAreLogged) {
    receiver->OnHiddenDo = [] { throw InvalidOperation("broken receiver"); };
    LogCapture capture;
    // Delivers at once, with no frame run. The exception stays inside the call, and the receiver
    // had logged its line before throwing, so "OnHidden" is still found.
    animator->FireEvent("Animator_Internal_OnHidden");
    EXPECT_EQ(Events(), (Journal{"OnHidden"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[Receiver] InvalidOperation: broken receiver"));
}

TEST_F(AnimatorTest, UnknownParametersWarnAndChangeNothing) {
    LogCapture capture;
    animator->SetTrigger("Nope");
    animator->SetBool("Hide", true); // a trigger, not a bool
    EXPECT_FALSE(animator->IsTriggerSet("Hide"));
    // One warning for the name that does not exist and one for setting a trigger as a bool.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
}

TEST(AnimatorControllerTest, BadDocumentsNameTheField) {
    struct Case {
        const char* Json;
        const char* Field;
    };
    // Each row pairs a document with the path its error message must contain. In the row for
    // "Transitions[0].To" the parameter P is undeclared as well, so the target state has to be
    // checked before the conditions. The last row has a value of the wrong JSON type, which must
    // also surface as a FormatError, as another exception would escape the catch below.
    const Case cases[] = {
        {R"({"States": []})", "States"},
        {R"({"States": [{"Name": "A", "Length": -1}]})", "States[0].Length"},
        {R"({"States": [{"Name": "A", "Events": [{"Time": -0.5, "Receiver": "X"}]}]})", "States[0].Events[0].Time"},
        {R"({"States": [{"Name": "A"}, {"Name": "A"}]})", "States[1].Name"},
        {R"({"States": [{"Name": "A"}], "DefaultState": "B"})", "DefaultState"},
        {R"({"States": [{"Name": "A"}], "Transitions": [{"To": "B", "Conditions": [{"Parameter": "P", "Mode": "Trigger"}]}]})",
         "Transitions[0].To"},
        {R"({"Parameters": [{"Name": "P", "Type": "Bool"}], "States": [{"Name": "A"}],
             "Transitions": [{"To": "A", "Conditions": [{"Parameter": "P", "Mode": "Trigger"}]}]})",
         "Transitions[0].Conditions[0].Mode"},
        {R"({"Parameters": [{"Name": "P", "Type": "Colour"}], "States": [{"Name": "A"}]})", "Parameters[0].Type"},
        {R"({"States": [{"Name": "A", "Length": "long"}]})", "States[0].Length"},
    };
    for (const auto& c : cases) {
        try {
            AnimatorController::FromJson(nlohmann::json::parse(c.Json));
            ADD_FAILURE() << "accepted " << c.Json;
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Field), std::string::npos) << e.what() << " should name " << c.Field;
        }
    }
}

namespace {
// Fails its first registration, then registers one handler.
class FlakyReceiver : public ComponentBase<FlakyReceiver>, public IAnimationEventReceiver {
public:
    explicit FlakyReceiver(Journal* journal) : _journal(journal) {}
    void RegisterAnimationEvents(AnimationEventRegistry& r) override {
        // The counter goes up before the throw, so the second call gets past this line and
        // registers the handler.
        if (_asked++ == 0) throw InvalidOperation("not ready");
        r.On("Animator_Internal_OnHidden", [this] { _journal->push_back("FlakyHidden"); });
    }

private:
    Journal* _journal;
    int _asked = 0;
};
} // namespace

TEST_F(AnimatorTest, ReceiversFollowTheComponentsOfTheObject) {
    animator->SetBool("IsRunning", true);
    Frames(1);
    engine.Step(0.5); // one step left and right with the first receiver
    Journal second;
    Receiver* other = nullptr;
    // Destruction is deferred: the component is released during the next engine step, which is why
    // a step of zero time follows.
    DestroyComponent(*receiver);
    engine.Step(0); // frees the first receiver
    other = &object->AddComponent<Receiver>(&second);
    journal.clear();
    engine.Step(0.5);
    EXPECT_EQ(Events(), Journal{}) << "a removed receiver hears nothing more";
    EXPECT_EQ(second, (Journal{"OnStepLeft", "OnStepRight"})) << "a receiver added later is asked";

    // A receiver added by a handler is asked at the next batch.
    Journal third;
    other->OnEventDo = [&](const std::string& name) {
        // The receiver logs before calling this, so a size of 3 means the first event of the third
        // half second: two lines came from the step before and the third is the current one.
        if (name == "Animator_Internal_OnStepLeft" && third.empty() && second.size() == 3) {
            object->AddComponent<Receiver>(&third);
        }
    };
    // The new receiver joins during the left step and must not hear the right step of the same
    // batch. It would otherwise end up with three lines instead of two.
    engine.Step(0.5);
    engine.Step(0.5);
    other->OnEventDo = nullptr;
    EXPECT_EQ(third, (Journal{"OnStepLeft", "OnStepRight"}));
    // The original receiver has been freed, so the fixture must hold a live one before TearDown
    // writes through the pointer.
    receiver = other; // TearDown clears its callbacks
}

TEST_F(AnimatorTest, AFailedRegistrationIsAskedAgainAtTheNextEvent) {
    object->AddComponent<FlakyReceiver>(&journal);
    LogCapture capture;
    // The failed registration is logged, and the working receiver on the same object still gets
    // the event.
    animator->FireEvent("Animator_Internal_OnHidden");
    EXPECT_EQ(Events(), (Journal{"OnHidden"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "not ready"));
    journal.clear();
    animator->FireEvent("Animator_Internal_OnHidden");
    EXPECT_EQ(Events(), (Journal{"OnHidden", "FlakyHidden"}));
}

TEST_F(AnimatorTest, TransitionsAreTriedInAuthoredOrderAndNeverIntoTheCurrentState) {
    animator->SetBool("IsRunning", true);
    Frames(1);
    ASSERT_TRUE(animator->IsInState("Run"));
    // Run -> Shown comes before the any-state Dissolving transition.
    animator->SetBool("IsRunning", false);
    animator->SetTrigger("Dissolve");
    // Both transitions match here, but one call takes a single transition. Dissolve keeps its
    // trigger because a trigger is used up by the transition it causes, not by being looked at.
    animator->Tick(0);
    EXPECT_TRUE(animator->IsInState("Shown"));
    EXPECT_TRUE(animator->IsTriggerSet("Dissolve"));
    animator->Tick(0);
    EXPECT_TRUE(animator->IsInState("Dissolving"));
    // An any-state transition does not re-enter the state it leads to.
    animator->SetTrigger("Dissolve");
    animator->Tick(0);
    EXPECT_TRUE(animator->IsInState("Dissolving"));
    EXPECT_TRUE(animator->IsTriggerSet("Dissolve"));
    // The first matching any-state transition wins.
    animator->SetTrigger("Hide");
    // Hide stands first in the list, ahead of Dissolve, which is also still set.
    animator->Tick(0);
    EXPECT_TRUE(animator->IsInState("Hidden"));
    EXPECT_TRUE(animator->IsTriggerSet("Dissolve"));
}

// The game's side of the behaviour trees: tasks announce their runs around
// their own start and end work, a character's state objects are active
// exactly while the task bound to them runs, the task base finds the
// character's parts, and the debug panel names the running task chain.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/bt/BehaviourTreeRunner.hpp"
#include "platform/bt/BtRepeat.hpp"
#include "platform/bt/BtSequence.hpp"
#include "platform/bt/BtTaskBase.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/services/DebugOptions.hpp"
#include "platform/text/Guid.hpp"
#include "world/ai/AiActionTaskBase.hpp"
#include "world/ai/AiStateBase.hpp"
#include "world/ai/AiStateMachine.hpp"
#include "world/ai/AiTaskPath.hpp"
#include "world/ai/BehaviourTreeDebugOptions.hpp"
#include "world/ai/BlackboardBase.hpp"
#include "world/ai/CustomerTaskBase.hpp"
#include "world/characters/Character.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/characters/CharacterView.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Gameplay;
using Ai::AiActionTaskBase;
using Ai::AiActionTaskId;
using Ai::AiStateBinding;
using Ai::AiStateMachine;

namespace {

class TestBlackboard : public ComponentBase<TestBlackboard, Ai::BlackboardBase> {
public:
    template <class V>
    void Fields(V&) {}
    // One log for the whole character, so the order of work across different tasks can be read
    // from a single list.
    std::vector<std::string> Log;
};

// Runs for Ticks ticks, then succeeds; notes in the blackboard's log what it
// saw of its state objects at its own start and end work.
class WaitTask : public BtTaskBase<WaitTask, Ai::CustomerTaskBase<TestBlackboard>> {
public:
    WaitTask(std::string name, int ticks, std::shared_ptr<const AiActionTaskId> id, GameObject* watched = nullptr)
        : _name(std::move(name)), _ticks(ticks), _watched(watched) {
        SetId(std::move(id));
    }
    // A copy keeps the same watched pointer, so it goes on looking at the original's state object.
    WaitTask(const WaitTask&) = default;

    void OnAfterStart() override {
        // The count is loaded at each start and not in the constructor, so a task that is started
        // again waits its full time.
        _left = _ticks;
        Blackboard().Log.push_back(_name + ".afterStart" + Seen());
    }
    // With 2 ticks the first update leaves 1 and keeps running, and the second leaves 0 and
    // succeeds. With 1 tick the task ends in the tick that starts it.
    TaskStatus OnUpdate() override { return --_left > 0 ? TaskStatus::Running : TaskStatus::Success; }
    void OnBeforeEnd() override { Blackboard().Log.push_back(_name + ".beforeEnd" + Seen()); }

private:
    // Reads the state object's own flag at the moment of the call, which catches a state that is
    // switched on and off within one tick. Without a watched object the log entry has no suffix.
    std::string Seen() const {
        if (!_watched) return "";
        return _watched->ActiveSelf() ? " (state on)" : " (state off)";
    }

    std::string _name;
    int _ticks;
    // Not owned and may be null.
    GameObject* _watched;
    int _left = 0;
};

// Fails in its own start or end work.
class FaultyTask : public BtTaskBase<FaultyTask, AiActionTaskBase> {
public:
    // The flag picks one of two faults: true throws in the start work, false throws in the end
    // work.
    FaultyTask(std::shared_ptr<const AiActionTaskId> id, bool failAtStart) : _failAtStart(failAtStart) {
        SetId(std::move(id));
    }
    FaultyTask(const FaultyTask&) = default;
    void OnAfterStart() override {
        if (_failAtStart) throw InvalidOperation("start work failed");
    }
    // Success on the first update brings the end work into the same tick as the start.
    TaskStatus OnUpdate() override { return TaskStatus::Success; }
    void OnBeforeEnd() override {
        if (!_failAtStart) throw InvalidOperation("end work failed");
    }

private:
    bool _failAtStart;
};

// A state that notes the task it was given and when it was switched.
class RecordingState : public ComponentBase<RecordingState, Ai::AiStateBase> {
public:
    template <class V>
    void Fields(V&) {}
    // The task is read at the moment of activation, so "on:no task" would show that the state was
    // switched on before it was given its task.
    void OnEnable() override { Seen.push_back(Task() ? "on:" + AiTaskPathLabel() : std::string("on:no task")); }
    void OnDisable() override { Seen.push_back("off"); }
    // The full history is kept, because the active flag read after a tick cannot show a state that
    // went on and off during it.
    std::vector<std::string> Seen;

private:
    // The label joins the task's type and the name of its id, as in "WaitTask (Queue)".
    std::string AiTaskPathLabel() const { return Ai::AiTaskPath::Label(*Task()); }
};

// A plain runtime task that succeeds at once.
class Done : public BtTaskBase<Done> {};

std::shared_ptr<const AiActionTaskId> MakeId(const char* name, const char* guid) {
    return AiActionTaskId::Create(name, Guid::Parse(guid));
}

class AiBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }

    // A passenger with the parts the task base looks for, two state objects
    // (saved active, as a careless scene might) and a tree of two waits.
    GameObject& MakeCharacter(std::vector<AiStateBinding> bindings, std::shared_ptr<BtTask> root) {
        GameObject& character = engine.CreateObject("Passenger");
        // The character is put together while inactive, so its components are not enabled before
        // their fields are set. Each test activates it once the states and the tree are in place.
        character.SetActive(false);
        character.AddComponent<Characters::CharacterIdsProvider>();
        character.AddComponent<NavMeshAgent>();
        blackboard = &character.AddComponent<TestBlackboard>();
        // The view and the character component sit on a child, so the task base has to search
        // below the runner's object to find them.
        GameObject& model = engine.CreateObject("Model", &character);
        model.AddComponent<Characters::CharacterView>();
        model.AddComponent<Characters::Character>();
        runner = &character.AddComponent<BehaviourTreeRunner>(std::move(root));
        machine = &character.AddComponent<AiStateMachine>();
        SetField(*machine, "Brains", Handle<BehaviourTreeRunner>(runner));
        SetField(*machine, "States", std::move(bindings));
        return character;
    }

    // The new object is active itself but lies under an inactive character, so its OnEnable has
    // not run and its record is still empty.
    GameObject& MakeState(GameObject& character, const char* name) {
        GameObject& state = engine.CreateObject(name, &character);
        state.AddComponent<RecordingState>();
        return state;
    }

    // The waits count ticks and not seconds, so one step moves a running task on by exactly one.
    void Tick() { engine.Step(1.0 / 30); }

    Engine engine;
    // These three point at the parts of the character made last. A test that makes several has to
    // use them before the next MakeCharacter call.
    TestBlackboard* blackboard = nullptr;
    BehaviourTreeRunner* runner = nullptr;
    AiStateMachine* machine = nullptr;
    // The ids are shared pointers used both in the bindings and in the tasks, and their names show
    // up in the task labels.
    const std::shared_ptr<const AiActionTaskId> queueId = MakeId("Queue", "5d1c0a39-8f0e-4b8e-9d7e-0f6a4a1f2b01");
    const std::shared_ptr<const AiActionTaskId> serveId = MakeId("Serve", "5d1c0a39-8f0e-4b8e-9d7e-0f6a4a1f2b02");
    const std::shared_ptr<const AiActionTaskId> unboundId = MakeId("Walk", "5d1c0a39-8f0e-4b8e-9d7e-0f6a4a1f2b03");
};

// The order of the children is the order in which they run.
std::shared_ptr<BtSequence> Sequence(std::vector<std::shared_ptr<BtTask>> children) {
    auto sequence = std::make_shared<BtSequence>();
    for (auto& child : children) sequence->Add(std::move(child));
    return sequence;
}

TEST_F(AiBridgeTest, AStateIsActiveExactlyWhileItsTaskRuns) {
    GameObject* queueState = nullptr;
    GameObject* serveState = nullptr;
    // The tasks watch the states, which exist only once the character does:
    // build the character, then its tree.
    GameObject& character = MakeCharacter({}, nullptr);
    queueState = &MakeState(character, "QueueBubble");
    serveState = &MakeState(character, "ServeBubble");
    SetField(*machine, "States",
             std::vector<AiStateBinding>{{queueId, Handle<GameObject>(queueState)},
                                         {serveId, Handle<GameObject>(serveState)}});
    runner->SetRoot(Sequence({std::make_shared<WaitTask>("queue", 2, queueId, queueState),
                              std::make_shared<WaitTask>("serve", 1, serveId, serveState)}));

    character.SetActive(true);
    EXPECT_FALSE(queueState->ActiveSelf()) << "bound states start inactive even when the scene saved them active";
    EXPECT_FALSE(serveState->ActiveSelf());
    // The machine has collected the tree's tasks on activation, before any tick.
    ASSERT_EQ(machine->Tasks().size(), 2u);

    // The queue task starts and uses the first of its two ticks, so it is still running
    // afterwards.
    Tick();
    EXPECT_TRUE(queueState->ActiveSelf()) << "the queue task is running";
    EXPECT_FALSE(serveState->ActiveSelf());
    // The queue task succeeds on its second tick, and the sequence goes straight on to the serve
    // task, which needs a single tick and so ends here too.
    Tick();
    EXPECT_FALSE(queueState->ActiveSelf()) << "the queue task ended in this tick";
    EXPECT_FALSE(serveState->ActiveSelf()) << "the serve task started and ended in the same tick";

    // After the tick both states are off, so only the log can prove that the serve state was on
    // while its task ran.
    const std::vector<std::string> expected = {"queue.afterStart (state on)", "queue.beforeEnd (state on)",
                                               "serve.afterStart (state on)", "serve.beforeEnd (state on)"};
    EXPECT_EQ(blackboard->Log, expected) << "a state frames its task's own start and end work";
    const auto& seen = queueState->GetComponent<RecordingState>()->Seen;
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "on:WaitTask (Queue)") << "the state is told its task before it is activated";
    EXPECT_EQ(seen.back(), "off");
}

TEST_F(AiBridgeTest, UnboundIdsChangeNothingAndOnlyTheFirstBindingOfAnIdSwitches) {
    GameObject& character = MakeCharacter({}, nullptr);
    GameObject& first = MakeState(character, "First");
    GameObject& second = MakeState(character, "Second");
    GameObject& other = MakeState(character, "Other");
    SetField(*machine, "States",
             std::vector<AiStateBinding>{{queueId, Handle<GameObject>(first)},
                                         {queueId, Handle<GameObject>(second)},
                                         {serveId, Handle<GameObject>(other)}});
    // The walk task's id is in no binding, and it runs first so that its start can be seen to
    // switch nothing.
    runner->SetRoot(Sequence({std::make_shared<WaitTask>("walk", 3, unboundId),
                              std::make_shared<WaitTask>("queue", 3, queueId)}));
    character.SetActive(true);

    Tick();
    EXPECT_FALSE(first.ActiveSelf() || second.ActiveSelf() || other.ActiveSelf())
        << "a task whose id no binding carries switches nothing";
    // Walk ends on the third tick and queue starts in that same tick with 2 left. The fourth tick
    // leaves 1, so the queue task is still running when the states are checked.
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_TRUE(first.ActiveSelf()) << "the first binding with the id is switched";
    EXPECT_FALSE(second.ActiveSelf()) << "later bindings with the same id are not";
    EXPECT_FALSE(other.ActiveSelf());
}

TEST_F(AiBridgeTest, ATaskWhoseOwnStartOrEndWorkFailsStillSwitchesItsStateOff) {
    // Both faults must give the same record, on and then off, since the state is switched on
    // before the task's own start work and off even when its own end work throws.
    for (const bool failAtStart : {true, false}) {
        SCOPED_TRACE(failAtStart ? "start work fails" : "end work fails");
        GameObject& character = MakeCharacter({}, nullptr);
        GameObject& state = MakeState(character, "Bubble");
        SetField(*machine, "States", std::vector<AiStateBinding>{{queueId, Handle<GameObject>(state)}});
        runner->SetRoot(std::make_shared<FaultyTask>(queueId, failAtStart));
        // The exception does not come out of Tick; it is logged as an error, and the capture lets
        // the test look for its text.
        LogCapture log;
        character.SetActive(true);
        Tick();
        EXPECT_FALSE(state.ActiveSelf()) << "the state does not outlive the failed run";
        EXPECT_EQ(state.GetComponent<RecordingState>()->Seen,
                  (std::vector<std::string>{"on:FaultyTask (Queue)", "off"}));
        EXPECT_TRUE(log.Contains(LogLevel::Error, failAtStart ? "start work failed" : "end work failed"));
        // The character is removed before the next round, so that round ticks just its own faulty
        // tree.
        engine.Destroy(character);
        Tick();
    }
}

// The tree keeps running while the machine is disabled, so the machine misses one task's end and
// another's start and has to fall in again later.
TEST_F(AiBridgeTest, ADisabledMachineStopsSwitchingUntilItIsEnabledAgain) {
    GameObject& character = MakeCharacter({}, nullptr);
    GameObject& queueState = MakeState(character, "QueueBubble");
    GameObject& serveState = MakeState(character, "ServeBubble");
    SetField(*machine, "States",
             std::vector<AiStateBinding>{{queueId, Handle<GameObject>(queueState)},
                                         {serveId, Handle<GameObject>(serveState)}});
    // The same id is on the first and the last task, so the queue state has a second run to be
    // switched by after the machine is back.
    runner->SetRoot(Sequence({std::make_shared<WaitTask>("queue", 2, queueId),
                              std::make_shared<WaitTask>("serve", 3, serveId),
                              std::make_shared<WaitTask>("queue again", 3, queueId)}));
    character.SetActive(true);
    Tick();
    ASSERT_TRUE(queueState.ActiveSelf());

    machine->SetEnabled(false);
    Tick(); // the queue task ends, the serve task starts
    EXPECT_TRUE(queueState.ActiveSelf()) << "a state left active stays so while the machine is disabled";
    EXPECT_FALSE(serveState.ActiveSelf()) << "no state is switched on while the machine is disabled";

    machine->SetEnabled(true);
    // The serve task has 2 ticks left: it uses one, ends on the next, and the second queue task
    // starts in that tick. The third tick leaves it 1 to go, so its state is on.
    for (int i = 0; i < 3; ++i) Tick(); // the serve task ends, the second queue task starts
    EXPECT_TRUE(queueState.ActiveSelf());
    for (int i = 0; i < 3; ++i) Tick(); // the second queue task ends
    EXPECT_FALSE(queueState.ActiveSelf()) << "an end after re-enabling switches the state off";
}

TEST_F(AiBridgeTest, ATreeReplacedWhileTheCharacterIsAwayIsFollowedWhenItComesBack) {
    GameObject& character = MakeCharacter({}, nullptr);
    GameObject& queueState = MakeState(character, "QueueBubble");
    SetField(*machine, "States", std::vector<AiStateBinding>{{queueId, Handle<GameObject>(queueState)}});
    // A wait of 50 ticks is far from done after one, so the character is put away in the middle of
    // a task.
    runner->SetRoot(Sequence({std::make_shared<WaitTask>("walk", 50, unboundId)}));
    character.SetActive(true);
    Tick();
    character.SetActive(false);
    runner->SetRoot(Sequence({std::make_shared<WaitTask>("queue", 50, queueId)})); // the old tasks are freed
    character.SetActive(true);
    // Activation has collected the tasks anew: the count and the id belong to the new tree, and no
    // pointer to a freed task is left in the list.
    ASSERT_EQ(machine->Tasks().size(), 1u);
    EXPECT_EQ(machine->Tasks()[0]->Id(), queueId);
    Tick();
    EXPECT_TRUE(queueState.ActiveSelf()) << "the new tree's task switches the state";
}

TEST_F(AiBridgeTest, ACharacterPutAwayMidTaskComesBackWithItsStatesOff) {
    GameObject& character = MakeCharacter({}, nullptr);
    GameObject& queueState = MakeState(character, "QueueBubble");
    SetField(*machine, "States", std::vector<AiStateBinding>{{queueId, Handle<GameObject>(queueState)}});
    auto loop = std::make_shared<BtRepeat>();
    // The test ticks twice in all, so a wait of 100 cannot run out and only the abort can end it.
    loop->SetChild(std::make_shared<WaitTask>("queue", 100, queueId));
    runner->SetRoot(loop);
    character.SetActive(true);
    Tick();
    ASSERT_TRUE(queueState.ActiveSelf());

    character.SetActive(false); // back to the pool: the runner aborts the task
    EXPECT_FALSE(queueState.ActiveSelf()) << "the aborted task's end reached the machine";
    character.SetActive(true);
    // Coming back does not restore the state by itself, because the task starts again only with
    // the next tick.
    EXPECT_FALSE(queueState.ActiveSelf()) << "the state waits for the task's next run";
    Tick();
    EXPECT_TRUE(queueState.ActiveSelf());
}

TEST_F(AiBridgeTest, TheTaskBaseFindsTheCharactersPartsOrNamesTheMissingOne) {
    // The test keeps its own pointer to the task that the runner uses, so it can ask that task for
    // its parts directly.
    auto task = std::make_shared<WaitTask>("queue", 5, queueId);
    GameObject& character = MakeCharacter({}, task);
    character.SetActive(true);
    // Addresses are compared, so the task has to return the character's own component and not
    // merely one of the right kind. No tick has run, so the parts can be reached before the task's
    // first start.
    EXPECT_EQ(&task->Blackboard(), blackboard);
    EXPECT_EQ(&task->IdsProvider(), character.GetComponent<Characters::CharacterIdsProvider>());
    EXPECT_EQ(&task->Agent(), character.GetComponent<NavMeshAgent>());
    EXPECT_EQ(&task->View(), character.FindChild("Model")->GetComponent<Characters::CharacterView>())
        << "the view may sit on a child";
    EXPECT_EQ(&task->Character(), character.FindChild("Model")->GetComponent<Characters::Character>());

    GameObject& bare = engine.CreateObject("Bare");
    bare.SetActive(false);
    // The same kind of task on an object that has a runner and none of the other parts.
    auto lonely = std::make_shared<WaitTask>("lonely", 1, queueId);
    bare.AddComponent<BehaviourTreeRunner>(lonely);
    bare.SetActive(true);
    try {
        (void)lonely->Blackboard();
        // Reached only when nothing was thrown. FAIL leaves the test here, and an exception of
        // another type is not caught below and fails the test as well.
        FAIL() << "a character without a blackboard must be refused";
    } catch (const InvalidOperation& e) {
        // The message has to name the object, so that a broken character can be found from the
        // log.
        EXPECT_NE(std::string(e.what()).find("'Bare' has no blackboard"), std::string::npos) << e.what();
    }
    EXPECT_THROW((void)lonely->Agent(), InvalidOperation);
}

TEST_F(AiBridgeTest, ACopiedCharacterSwitchesItsOwnStates) {
    GameObject& original = MakeCharacter({}, nullptr);
    GameObject& state = MakeState(original, "QueueBubble");
    SetField(*machine, "States", std::vector<AiStateBinding>{{queueId, Handle<GameObject>(state)}});
    runner->SetRoot(Sequence({std::make_shared<WaitTask>("queue", 50, queueId)}));

    // The copy is taken from a character that is set up but has never been active. The machine's
    // state binding points into the original, so it has to be redirected to the copy's own child.
    GameObject& copy = engine.Instantiate(original);
    copy.SetActive(true);
    Tick();
    EXPECT_TRUE(copy.FindChild("QueueBubble")->ActiveSelf()) << "the copy's own state is switched";
    // The original stays inactive, so a single entry here would mean that the copy had switched
    // the wrong object.
    EXPECT_TRUE(state.GetComponent<RecordingState>()->Seen.empty()) << "the original's state is not switched";
}

TEST_F(AiBridgeTest, TheDebugPanelShowsTheSelectedCharactersRunningTaskPath) {
    auto panel = std::make_shared<DebugOptions>(true);
    GameObject& options = engine.CreateObject("Debug");
    options.AddComponent<Ai::BehaviourTreeDebugOptions>().Register(panel);
    const char* category = Ai::BehaviourTreeDebugOptions::CategoryName;
    // With no runner in the scene the panel shows a text and does not fail.
    EXPECT_EQ(panel->GetText(category, "Object"), "no behaviour tree runs");

    GameObject& character = MakeCharacter({}, nullptr);
    auto loop = std::make_shared<BtRepeat>();
    // The walk task has no id, so its label is the bare type name; the queue task adds its id's
    // name in brackets.
    loop->SetChild(Sequence({std::make_shared<WaitTask>("walk", 2, nullptr),
                             std::make_shared<WaitTask>("queue", 50, queueId)}));
    runner->SetRoot(loop);
    character.SetActive(true);
    GameObject& other = engine.CreateObject("Other");
    // A second tree that is finished after its first tick, to check that the panel still lists it
    // and shows its result.
    other.AddComponent<BehaviourTreeRunner>(std::make_shared<Done>());

    EXPECT_EQ(panel->GetText(category, "Object"), "Passenger");
    EXPECT_EQ(panel->GetText(category, "Task path"), "idle") << "nothing has ticked yet";
    Tick();
    EXPECT_EQ(panel->GetText(category, "Task path"), "BtRepeat > BtSequence > WaitTask");
    // Walk ends on its second tick and queue starts in the same one, so the path changes at its
    // last link while the two outer tasks stay.
    Tick();
    EXPECT_EQ(panel->GetText(category, "Task path"), "BtRepeat > BtSequence > WaitTask (Queue)");

    panel->Press(category, "Next");
    EXPECT_EQ(panel->GetField(category, "Character"), 1);
    EXPECT_EQ(panel->GetText(category, "Object"), "Other");
    EXPECT_EQ(panel->GetText(category, "Task path"), "completed (Success)");
    // There are two trees, so index 2 comes round to the first again.
    panel->SetField(category, "Character", 2);
    EXPECT_EQ(panel->GetText(category, "Object"), "Passenger") << "the index wraps round the running trees";

    // The test still holds the panel, so the options object has to take its entries out itself
    // when it is destroyed.
    engine.Destroy(options);
    Tick();
    EXPECT_TRUE(panel->Categories().empty()) << "the options leave the panel with their object";
}

} // namespace

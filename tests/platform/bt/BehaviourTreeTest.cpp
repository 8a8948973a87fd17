// The behaviour-tree runtime driven through the engine's frames: how the
// composites advance within a tick and across ticks, when the runner ticks,
// and what disabling does, including a disable from inside a tick.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/bt/BehaviourTreeRunner.hpp"
#include "platform/bt/BehaviourTreeSystem.hpp"
#include "platform/bt/BtRepeat.hpp"
#include "platform/bt/BtSelector.hpp"
#include "platform/bt/BtSequence.hpp"
#include "platform/bt/BtTaskBase.hpp"
#include "platform/bt/BtUntilSuccess.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"

using namespace Brackwell::Platform;

namespace {

using Trace = std::vector<std::string>;

// A leaf that writes each hook to a shared trace and reports a scripted
// status per update (the last one repeats).
class Step : public BtTaskBase<Step> {
public:
    // The script needs at least one status: with none, size() - 1 wraps around and OnUpdate reads
    // past the end. The onUpdate callback may be left out.
    Step(std::string name, Trace& trace, std::vector<TaskStatus> script, std::function<void(Step&)> onUpdate = {})
        : _name(std::move(name)), _trace(&trace), _script(std::move(script)), _onUpdate(std::move(onUpdate)) {}

    void OnAwake() override { _trace->push_back(_name + ".awake"); }
    void OnStart() override { _trace->push_back(_name + ".start"); }
    // The trace entry is written before the callback runs, so an update that throws is still
    // visible. The callback also runs before the status is picked, and a throw leaves _updates
    // where it was.
    TaskStatus OnUpdate() override {
        _trace->push_back(_name + ".update");
        if (_onUpdate) _onUpdate(*this);
        // Clamps to the last entry: the script {R, S} gives R, S, S and so on.
        const TaskStatus status = _script[std::min(_updates, _script.size() - 1)];
        ++_updates;
        return status;
    }
    void OnEnd() override { _trace->push_back(_name + ".end"); }

private:
    std::string _name;
    // Not owned. It points at the fixture's trace, which must outlive the task.
    Trace* _trace;
    std::vector<TaskStatus> _script;
    std::function<void(Step&)> _onUpdate;
    // Counts over the whole life of the task and is not reset by OnStart, so a script carries on
    // across restarts. That is how {F, F, S} can fail two rounds and succeed in the third.
    std::size_t _updates = 0;
};

constexpr TaskStatus S = TaskStatus::Success;
constexpr TaskStatus F = TaskStatus::Failure;
constexpr TaskStatus R = TaskStatus::Running;

// Children run in the order of the vector, because they are added front to back.
template <class T>
std::shared_ptr<T> Composite(std::vector<std::shared_ptr<BtTask>> children) {
    auto composite = std::make_shared<T>();
    for (auto& child : children) composite->Add(std::move(child));
    return composite;
}

template <class T>
std::shared_ptr<T> Decorate(std::shared_ptr<BtTask> child) {
    auto decorator = std::make_shared<T>();
    decorator->SetChild(std::move(child));
    return decorator;
}

// The members are public because the case tables hold lambdas that call Leaf through a
// BehaviourTreeTest reference; protected members could not be reached that way from a derived test
// class.
class BehaviourTreeTest : public ::testing::Test {
public:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }

    // Hands the fixture's trace to the leaf, so the hooks of all leaves interleave in one list and
    // their order can be compared.
    std::shared_ptr<Step> Leaf(std::string name, std::vector<TaskStatus> script,
                               std::function<void(Step&)> onUpdate = {}) {
        return std::make_shared<Step>(std::move(name), trace, std::move(script), std::move(onUpdate));
    }

    // A runner on a new active object; the awake hooks are cleared from the trace.
    BehaviourTreeRunner& Run(std::shared_ptr<BtTask> root) {
        // The object is active, so adding the runner wakes the tasks at once. Runners made by
        // successive calls are also enabled in that order, which decides their tick order.
        GameObject& owner = engine.CreateObject("Character");
        auto& runner = owner.AddComponent<BehaviourTreeRunner>(std::move(root));
        trace.clear();
        return runner;
    }

    // The trace of one frame.
    Trace Frame() {
        // Also drops whatever was traced since the last frame. A test that cares about hooks fired
        // by SetActive or SetEnabled has to look at the trace before calling this.
        trace.clear();
        engine.Step(1.0 / 30);
        return trace;
    }

    Trace trace; // before the engine: its teardown ends running tasks, which write here
    Engine engine;
};

TEST_F(BehaviourTreeTest, ASequenceAdvancesWithinOneTickWhileItsChildrenSucceed) {
    // C's script spreads over three frames: Running, Running, then Success, and that success lets
    // D start in the same tick.
    Run(Composite<BtSequence>({Leaf("A", {S}), Leaf("B", {S}), Leaf("C", {R, R, S}), Leaf("D", {R})}));

    EXPECT_EQ(Frame(), (Trace{"A.start", "A.update", "A.end", "B.start", "B.update", "B.end", "C.start", "C.update"}))
        << "successes chain within the tick up to the first running child";
    EXPECT_EQ(Frame(), (Trace{"C.update"})) << "a running child ticks again without a new start";
    EXPECT_EQ(Frame(), (Trace{"C.update", "C.end", "D.start", "D.update"}));
}

TEST_F(BehaviourTreeTest, CompositesRouteSuccessAndFailure) {
    struct Case {
        const char* name;
        // A factory rather than a finished tree, because the leaves need the trace of the fixture
        // instance that runs the case.
        std::function<std::shared_ptr<BtTask>(BehaviourTreeTest&)> tree;
        Trace firstTick;
        TaskStatus rootStatus;
    };
    const std::vector<Case> cases = {
        {"a failing child fails the sequence and the rest never start",
         [](BehaviourTreeTest& t) { return Composite<BtSequence>({t.Leaf("A", {F}), t.Leaf("B", {S})}); },
         {"A.start", "A.update", "A.end"}, F},
        {"a selector moves past a failure to the first success",
         [](BehaviourTreeTest& t) {
             return Composite<BtSelector>({t.Leaf("A", {F}), t.Leaf("B", {S}), t.Leaf("C", {S})});
         },
         {"A.start", "A.update", "A.end", "B.start", "B.update", "B.end"}, S},
        {"a selector whose children all fail fails",
         [](BehaviourTreeTest& t) { return Composite<BtSelector>({t.Leaf("A", {F}), t.Leaf("B", {F})}); },
         {"A.start", "A.update", "A.end", "B.start", "B.update", "B.end"}, F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& runner = Run(c.tree(*this));
        EXPECT_EQ(Frame(), c.firstTick);
        EXPECT_TRUE(runner.IsCompleted());
        EXPECT_EQ(runner.LastStatus(), c.rootStatus);
        EXPECT_EQ(Frame(), Trace{}) << "a root without Repeat stops when it completes";
        // The finished runner is removed and a frame run before the next case adds its own.
        engine.Destroy(runner.GetGameObject());
        engine.Step(1.0 / 30);
    }
}

TEST_F(BehaviourTreeTest, RepeatRestartsAtTheNextTickAndNeverSpinsWithinOne) {
    Run(Decorate<BtRepeat>(Composite<BtSequence>({Leaf("A", {S}), Leaf("B", {S})})));
    // Both leaves succeed at once, so a repeat that looped within a tick would never return. One
    // full round per frame is the limit being checked.
    const Trace round = {"A.start", "A.update", "A.end", "B.start", "B.update", "B.end"};
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(Frame(), round) << "frame " << frame << " runs exactly one round";
    }
}

TEST_F(BehaviourTreeTest, RepeatAroundARunningChildWaitsForItToComplete) {
    // The script runs on through the restart: Running and Success make up the first round, and the
    // last Running belongs to the second.
    Run(Decorate<BtRepeat>(Leaf("A", {R, S, R})));
    EXPECT_EQ(Frame(), (Trace{"A.start", "A.update"}));
    EXPECT_EQ(Frame(), (Trace{"A.update", "A.end"}));
    EXPECT_EQ(Frame(), (Trace{"A.start", "A.update"})) << "the next round starts at the next tick";
}

TEST_F(BehaviourTreeTest, UntilSuccessRerunsItsChildAtTheNextTickAfterAFailure) {
    // Each frame is one attempt and uses one script entry. The success in the third ends the
    // decorator, and with it the tree.
    auto& runner = Run(Decorate<BtUntilSuccess>(Leaf("A", {F, F, S})));
    EXPECT_EQ(Frame(), (Trace{"A.start", "A.update", "A.end"}));
    EXPECT_FALSE(runner.IsCompleted());
    EXPECT_EQ(Frame(), (Trace{"A.start", "A.update", "A.end"}));
    EXPECT_EQ(Frame(), (Trace{"A.start", "A.update", "A.end"}));
    EXPECT_TRUE(runner.IsCompleted());
    EXPECT_EQ(runner.LastStatus(), S);
}

TEST_F(BehaviourTreeTest, TheRunnerNeverTicksInsideTheActivationCall) {
    GameObject& owner = engine.CreateObject("Character");
    // Deactivated before the runner is added, so that the SetActive below is the call that wakes
    // the tasks.
    owner.SetActive(false);
    owner.AddComponent<BehaviourTreeRunner>(Leaf("A", {R}));
    owner.SetActive(true);
    EXPECT_EQ(trace, (Trace{"A.awake"})) << "activation wakes the tasks and ticks nothing";
    EXPECT_EQ(Frame(), (Trace{"A.start", "A.update"}));
}

TEST_F(BehaviourTreeTest, AnObjectActivatedDuringTheUpdateFirstTicksAfterItsStart) {
    GameObject& owner = engine.CreateObject("Character");
    owner.SetActive(false);
    owner.AddComponent<BehaviourTreeRunner>(Leaf("A", {R}));
    // Activated by an update callback, after this frame's start passes.
    auto activate = engine.Loop().AddCallback(FramePhase::Update, "Spawner", [&] { owner.SetActive(true); });
    EXPECT_EQ(Frame(), (Trace{"A.awake"}));
    // Removed so that the second frame shows the runner's own first tick with no activation in it.
    activate.Dispose();
    EXPECT_EQ(Frame(), (Trace{"A.start", "A.update"}));
}

TEST_F(BehaviourTreeTest, ADisableInsideATickEndsTheTaskAfterThatTick) {
    GameObject* owner = nullptr;
    // The callback captures owner by reference while it is still null. It must be set before the
    // first frame, as the leaf does not use it until it ticks.
    auto& runner = Run(Composite<BtSequence>({Leaf("Leave", {S}, [&](Step&) { owner->SetActive(false); }),
                                              Leaf("B", {R})}));
    owner = &runner.GetGameObject();

    // Leave still returns its scripted Success after switching its owner off, so the sequence
    // moves on and starts B. B.end comes from the reset that was held back until the tick was
    // over.
    EXPECT_EQ(Frame(), (Trace{"Leave.start", "Leave.update", "Leave.end", "B.start", "B.update", "B.end"}))
        << "the tick finishes, then the running task ends";
    EXPECT_FALSE(runner.Root()->IsRunning()) << "the tree is reset";
    EXPECT_EQ(Frame(), Trace{}) << "a disabled runner does not tick";

    owner->SetActive(true);
    // The trace is still the empty one of the last frame, so whatever the call did would show
    // here.
    EXPECT_EQ(trace, Trace{}) << "re-enabling neither wakes again nor ticks inside the call";
    // Only the first entry is checked, since the leaf switches its owner off again during this
    // tick.
    EXPECT_EQ(Frame()[0], "Leave.start") << "enabling restarts from the root";
}

TEST_F(BehaviourTreeTest, DisablingOutsideATickEndsTheRunningTasksAtOnce) {
    auto& runner = Run(Decorate<BtRepeat>(Composite<BtSequence>({Leaf("A", {S}), Leaf("B", {R})})));
    Frame();
    trace.clear();
    // No tick is under way, so the reset happens inside the call. A has already ended, which
    // leaves B as the one leaf to end.
    runner.SetEnabled(false);
    EXPECT_EQ(trace, (Trace{"B.end"})) << "the running leaf ends (the composites above it end silently)";
    EXPECT_FALSE(runner.Root()->IsRunning());
    runner.SetEnabled(true);
    // The sequence starts over at A instead of picking up at B, where it was stopped.
    EXPECT_EQ(Frame(), (Trace{"A.start", "A.update", "A.end", "B.start", "B.update"}));
}

TEST_F(BehaviourTreeTest, ACompletedTreeRunsAgainAfterAPoolCycleWithTheSameTaskInstances) {
    auto& runner = Run(Leaf("A", {S}));
    // Kept to show that switching the object off and on reuses the task rather than building a new
    // one.
    BtTask* task = runner.Root();
    EXPECT_EQ(Frame(), (Trace{"A.start", "A.update", "A.end"}));
    EXPECT_EQ(Frame(), Trace{});
    runner.GetGameObject().SetActive(false);
    runner.GetGameObject().SetActive(true);
    EXPECT_EQ(Frame(), (Trace{"A.start", "A.update", "A.end"})) << "no second awake; the root runs again";
    EXPECT_EQ(runner.Root(), task);
}

TEST_F(BehaviourTreeTest, AHookThatThrowsIsLoggedAndCountsAsAFailure) {
    LogCapture log;
    // The callback throws before the scripted Success is returned, so the failure seen by the
    // selector comes from the exception alone. OnEnd still runs for the broken leaf.
    Run(Composite<BtSelector>({Leaf("Broken", {S}, [](Step&) { throw std::runtime_error("no path"); }),
                               Leaf("B", {S})}));
    EXPECT_EQ(Frame(), (Trace{"Broken.start", "Broken.update", "Broken.end", "B.start", "B.update", "B.end"}))
        << "the selector saw a failure and moved on";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no path"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Step]"));
}

TEST_F(BehaviourTreeTest, TasksWakeOnceInTreeOrderAndAreFoundByTypeInTreeOrder) {
    // The leaves are kept in variables so that their addresses can be compared with what the
    // runner finds.
    auto a = Leaf("A", {S});
    auto b = Leaf("B", {S});
    auto c = Leaf("C", {S});
    GameObject& owner = engine.CreateObject("Character");
    auto& runner = owner.AddComponent<BehaviourTreeRunner>(
        Decorate<BtRepeat>(Composite<BtSequence>({a, Composite<BtSelector>({b, c})})));
    EXPECT_EQ(trace, (Trace{"A.awake", "B.awake", "C.awake"}));
    EXPECT_EQ(runner.FindTasks<Step>(), (std::vector<Step*>{a.get(), b.get(), c.get()}));
    // The sequence and the selector. The repeat around them holds a single child and is not found
    // as a BtComposite.
    EXPECT_EQ(runner.FindTasks<BtComposite>().size(), 2u);
    EXPECT_EQ(&a->Owner(), &owner);
}

TEST_F(BehaviourTreeTest, ATreeCannotBeReplacedInsideItsTickNorShared) {
    LogCapture log;
    BehaviourTreeRunner* runner = nullptr;
    // Both steps are refused here: replacing the root while it ticks, which ends up in the log,
    // and giving the same leaf to a second runner, which throws. The callback sees runner by
    // reference, so it is set by the time the first frame runs.
    auto leaf = Leaf("A", {R}, [&](Step&) { runner->SetRoot(Leaf("B", {S})); });
    runner = &Run(leaf);
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "during its own tick"));
    // The refused call leaves the old root in place.
    EXPECT_EQ(runner->Root(), leaf.get());
    auto& other = engine.CreateObject("Other").AddComponent<BehaviourTreeRunner>();
    EXPECT_THROW(other.SetRoot(leaf), InvalidOperation);
}

TEST_F(BehaviourTreeTest, AnInstantiatedCopyRunsItsOwnTree) {
    GameObject& original = engine.CreateObject("Template");
    original.SetActive(false);
    // The copied leaf writes to the same trace as the original, so the copy's hooks can be checked
    // through the fixture as usual.
    original.AddComponent<BehaviourTreeRunner>(Decorate<BtRepeat>(Leaf("A", {R})));
    GameObject& copy = engine.Instantiate(original);
    copy.SetActive(true);
    auto* runner = copy.GetComponent<BehaviourTreeRunner>();
    ASSERT_NE(runner->Root(), original.GetComponent<BehaviourTreeRunner>()->Root());
    EXPECT_EQ(&runner->FindTasks<Step>()[0]->Owner(), &copy);
    EXPECT_FALSE(original.GetComponent<BehaviourTreeRunner>()->Root()->IsBound()) << "the inactive original never woke";
    // One start and one update: the copy ticks and the inactive original does not.
    EXPECT_EQ(Frame(), (Trace{"A.start", "A.update"}));
}

TEST_F(BehaviourTreeTest, TheEngineTicksTheEnabledRunnersInEnableOrder) {
    auto& a = Run(Decorate<BtRepeat>(Leaf("A", {S})));
    auto& b = Run(Decorate<BtRepeat>(Leaf("B", {S})));
    auto& c = Run(Decorate<BtRepeat>(Leaf("C", {S})));
    auto& system = engine.System<BehaviourTreeSystem>();
    EXPECT_EQ(system.Count(), 3u);
    EXPECT_EQ(Frame(), (Trace{"A.start", "A.update", "A.end", "B.start", "B.update", "B.end", "C.start",
                              "C.update", "C.end"}));

    // Re-enabling puts a runner last, whatever its creation order.
    a.SetEnabled(false);
    EXPECT_FALSE(system.Contains(a));
    a.SetEnabled(true);
    EXPECT_EQ(Frame(), (Trace{"B.start", "B.update", "B.end", "C.start", "C.update", "C.end", "A.start",
                              "A.update", "A.end"}));

    // A destroyed runner leaves the system.
    engine.Destroy(b.GetGameObject());
    // Lets the destruction finish; what this frame traced is not used. The reference b must not be
    // touched from here on.
    Frame();
    EXPECT_TRUE(system.Contains(c));
    EXPECT_EQ(system.Count(), 2u);
    EXPECT_EQ(Frame(), (Trace{"C.start", "C.update", "C.end", "A.start", "A.update", "A.end"}));
}

TEST_F(BehaviourTreeTest, ARunnerDisabledOrEnabledByAnotherTreesTickWaitsForItsTurn) {
    BehaviourTreeRunner* later = nullptr;
    GameObject* spawned = nullptr;
    // later and spawned are captured by reference and filled in below, before the first frame.
    // Switch has to be created first: it must tick before Later for the disable to come ahead of
    // Later's turn.
    Run(Decorate<BtRepeat>(Leaf("Switch", {S}, [&](Step&) {
        later->SetEnabled(false);
        spawned->SetActive(true);
    })));
    later = &Run(Decorate<BtRepeat>(Leaf("Later", {R})));
    spawned = &engine.CreateObject("Spawned");
    spawned->SetActive(false);
    spawned->AddComponent<BehaviourTreeRunner>(Decorate<BtRepeat>(Leaf("Spawned", {R})));
    trace.clear();

    EXPECT_EQ(Frame(), (Trace{"Switch.start", "Switch.update", "Spawned.awake", "Switch.end"}))
        << "the runner disabled before its turn is skipped; the one enabled in the phase waits a frame";
    EXPECT_FALSE(later->Root()->IsRunning());
    // The leaf makes the same two calls again, but Later is already off and Spawned already on, so
    // nothing new wakes. Spawned now takes its turn after Switch.
    EXPECT_EQ(Frame(), (Trace{"Switch.start", "Switch.update", "Switch.end", "Spawned.start", "Spawned.update"}));
    // Switch and Spawned; the disabled Later is not counted.
    EXPECT_EQ(engine.System<BehaviourTreeSystem>().Count(), 2u);
}

} // namespace

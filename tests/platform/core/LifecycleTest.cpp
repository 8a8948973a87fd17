/*
 * Checks when component hooks run: in which order, in which frame and under which active and
 * enabled states. Probes write each hook to the fixture's journal, and actions attached to a probe
 * change the scene from inside a hook. A test usually builds objects, clears the journal, runs
 * frames and compares what was written, so the place of each clear decides what is compared.
 * Components wake when added to an active object, start in a later pass and update after that;
 * destruction waits for the end of the frame.
 */
#include <gtest/gtest.h>

#include "tests/platform/core/Probe.hpp"
#include "platform/core/Log.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

class LifecycleTest : public EngineTest {};

class UpdateOnly : public ComponentBase<UpdateOnly> {
public:
    void Update() override {}
};
class PauseAndLate : public ComponentBase<PauseAndLate> {
public:
    void LateUpdate() override {}
    void OnAppPause(bool) override {}
};
// Awake is overridden, yet the declared mask of this type is expected to be zero: Awake is not one
// of the hooks the mask records.
class NoHooks : public ComponentBase<NoHooks> {
public:
    void Awake() override {}
};
// Inherits UpdateOnly's Update through an intermediate class.
class DerivedUpdate : public ComponentBase<DerivedUpdate, UpdateOnly> {};

// Throws on each update, to show that one failing component does not stop the others.
class Thrower : public ComponentBase<Thrower> {
public:
    void Update() override { throw InvalidOperation("boom"); }
};

} // namespace

TEST_F(LifecycleTest, FramePhasesRunInOrderAndInterleaveWithModuleCallbacks) {
    // A frame of 1/32 second holds exactly two fixed steps of 1/64, so the fixed pair appears
    // twice in the expected list. Both values are exact in binary, so no rounding can drop a step.
    engine.GetTime().SetFixedDeltaTime(1.0f / 64);
    auto& object = Spawn("A");
    AddProbe(object, "a");
    // Holds the registration handles, so that the callbacks stay in place while the frame runs.
    std::vector<Disposable> modules;
    // Registered after the engine: ordinary callbacks follow the engine's pass,
    // except where the engine's pass closes the phase (early update, destruction).
    for (auto [phase, name] : {std::pair{FramePhase::Begin, "begin"}, {FramePhase::EarlyUpdate, "pointer"},
                               {FramePhase::FixedUpdate, "physics"}, {FramePhase::Update, "update"},
                               {FramePhase::Resumptions, "resume"}, {FramePhase::LateUpdate, "late"},
                               {FramePhase::EndOfFrame, "endOfFrame"}}) {
        // The name is copied into the lambda because the loop variable is gone when the callback
        // runs.
        modules.push_back(engine.Loop().AddCallback(phase, "module", [this, n = std::string(name)] {
            journal.push_back("module." + n);
        }));
    }
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"})) << "awake and enable run inside AddComponent";
    journal.clear();
    // Marked for destruction before the frame, the object still gets its start and all its
    // updates. OnDisable and OnDestroy come last, after the module's end-of-frame callback.
    Destroy(object);
    Frame(1.0 / 32);
    EXPECT_EQ(journal, (Journal{"a.Start", "module.begin", "module.pointer", "a.EarlyUpdate", "a.FixedUpdate",
                                "module.physics", "a.FixedUpdate", "module.physics", "a.Update", "module.update",
                                "module.resume", "a.LateUpdate", "module.late", "a.EndOfFrame", "module.endOfFrame",
                                "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, StartRunsBeforeFirstUpdateAndNeverInsideTheCreatingCall) {
    auto& spawner = Spawn("Spawner");
    auto& probe = AddProbe(spawner, "spawner");
    int spawned = 0;
    // Objects created during Update start in the next frame's Begin pass.
    probe.OnUpdateDo = [&](Probe&) {
        // The counter lets only the first update spawn, so the second frame has exactly two probes
        // to compare.
        if (spawned++ == 0) AddProbe(Spawn("Child"), "child");
    };
    Frame();
    EXPECT_EQ(journal, (Journal{"spawner.Awake", "spawner.OnEnable", "spawner.Start", "spawner.EarlyUpdate",
                                "spawner.FixedUpdate", "spawner.Update", "child.Awake", "child.OnEnable",
                                "spawner.LateUpdate", "spawner.EndOfFrame"}));
    journal.clear();
    Frame();
    // The child missed the Begin pass of the frame it was created in, so its start opens the next
    // one, ahead of all updates.
    EXPECT_EQ(journal.front(), "child.Start");
    EXPECT_EQ(Only(journal, "Update"), (Journal{"spawner.Update", "child.Update"}));
}

TEST_F(LifecycleTest, ObjectsCreatedInStartPassAStartInPassBOfTheSameFrame) {
    auto& first = AddProbe(Spawn("First"), "first");
    // Runs during the first start pass, so the new probe is too late for that pass but can still
    // start before this frame's updates.
    first.OnStartDo = [&](Probe&) { AddProbe(Spawn("Late"), "late"); };
    Frame();
    EXPECT_EQ(Only(journal, "Start"), (Journal{"first.Start", "late.Start"}));
    EXPECT_EQ(Only(journal, "Update"), (Journal{"first.Update", "late.Update"}));
    // Pass B starts "late" in the Update phase, so it missed that frame's early and fixed updates.
    EXPECT_EQ(Only(journal, "EarlyUpdate"), (Journal{"first.EarlyUpdate"}));
}

TEST_F(LifecycleTest, StartsFollowActivationOrderParentBeforeChildren) {
    auto& root = Spawn("Root");
    // Switched off before any probe is added, so all four wake together in the single SetActive
    // call below.
    root.SetActive(false);
    auto& child = Spawn("Child", &root);
    Spawn("Grandchild", &child);
    auto& sibling = Spawn("Sibling", &root);
    // The probes are added in an order that differs from the tree: sibling, grandchild, child,
    // root. The expected order can then come only from the walk at activation, not from the order
    // of adding.
    AddProbe(sibling, "sibling");
    AddProbe(root.Child(0).Child(0), "grandchild");
    AddProbe(child, "child");
    AddProbe(root, "root");
    EXPECT_TRUE(journal.empty()) << "nothing wakes under an inactive root";
    root.SetActive(true);
    EXPECT_EQ(Only(journal, "Awake"), (Journal{"root.Awake", "child.Awake", "grandchild.Awake", "sibling.Awake"}));
    Frame();
    EXPECT_EQ(Only(journal, "Start"), (Journal{"root.Start", "child.Start", "grandchild.Start", "sibling.Start"}));
    EXPECT_EQ(Only(journal, "Update"), (Journal{"root.Update", "child.Update", "grandchild.Update", "sibling.Update"}))
        << "update order is first-start order";
}

TEST_F(LifecycleTest, DeactivationRunsOnDisablePreOrderWithHierarchyAlreadyInactive) {
    auto& root = Spawn("Root");
    auto& child = Spawn("Child", &root);
    auto& grandchild = Spawn("Grandchild", &child);
    std::vector<bool> seenActive;
    for (auto [object, label] : {std::pair{&root, "root"}, {&child, "child"}, {&grandchild, "grandchild"}}) {
        AddProbe(*object, label).OnDisableDo = [&](Probe&) {
            // The three states are joined with "or", so a recorded false means that all three
            // objects were already inactive when that hook ran.
            seenActive.push_back(root.ActiveInHierarchy() || child.ActiveInHierarchy() || grandchild.ActiveInHierarchy());
        };
    }
    Frame();
    journal.clear();
    root.SetActive(false);
    EXPECT_EQ(journal, (Journal{"root.OnDisable", "child.OnDisable", "grandchild.OnDisable"}));
    EXPECT_EQ(seenActive, (std::vector<bool>{false, false, false}));
    // Only the root's own flag changed. The child keeps its own, which is why activating the root
    // brings the whole tree back.
    EXPECT_TRUE(child.ActiveSelf());
    journal.clear();
    Frame();
    EXPECT_TRUE(journal.empty()) << "no hooks for inactive objects";
    root.SetActive(true);
    EXPECT_EQ(journal, (Journal{"root.OnEnable", "child.OnEnable", "grandchild.OnEnable"})) << "awake runs once";
}

TEST_F(LifecycleTest, DisabledComponentGetsNoHooksAndStartsWhenFirstEnabled) {
    auto& object = Spawn("A");
    auto& probe = AddProbe(object, "a");
    // The probe was enabled when added, so it has had one OnEnable, and disabling it must answer
    // with one OnDisable.
    probe.SetEnabled(false);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    journal.clear();
    Frame();
    EXPECT_TRUE(journal.empty()) << "a component disabled before its first frame neither starts nor updates";
    probe.SetEnabled(true);
    EXPECT_EQ(journal, (Journal{"a.OnEnable"}));
    Frame();
    EXPECT_EQ(Only(journal, "Start").size(), 1u);
    EXPECT_EQ(Only(journal, "Update").size(), 1u);
    probe.SetEnabled(false);
    probe.SetEnabled(true);
    // Clears the entries of the off-and-on switch, so that a second Start in the following frame
    // would stand out.
    journal.clear();
    Frame();
    EXPECT_TRUE(Only(journal, "Start").empty()) << "Start runs once in a component's life";
}

TEST_F(LifecycleTest, AwakeRunsOnInactiveObjectOnlyOnceActivatedEvenIfDisabled) {
    auto& object = Spawn("A");
    object.SetActive(false);
    auto& probe = AddProbe(object, "a");
    probe.SetEnabled(false);
    EXPECT_TRUE(journal.empty());
    // Only Awake follows. OnEnable needs the component to be enabled as well, and it was disabled
    // while the object was inactive.
    object.SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.Awake"})) << "awake needs an active object, not an enabled component";
}

TEST_F(LifecycleTest, DeclaredHooksFollowOverrides) {
    // Name goes into the failure message, since the masks alone would not tell which type was
    // wrong.
    struct Case {
        const char* Name;
        HookMask Actual;
        HookMask Expected;
    };
    const Case cases[] = {
        {"UpdateOnly", UpdateOnly().DeclaredHooks(), static_cast<HookMask>(Hook::Update)},
        {"PauseAndLate", PauseAndLate().DeclaredHooks(), Hook::LateUpdate | Hook::AppPause},
        {"NoHooks", NoHooks().DeclaredHooks(), 0},
        {"DerivedUpdate", DerivedUpdate().DeclaredHooks(), static_cast<HookMask>(Hook::Update)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Actual, c.Expected) << c.Name;
}

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedWithTypeTagAndOthersStillRun) {
    LogCapture capture;
    Spawn("Bad").AddComponent<Thrower>();
    AddProbe(Spawn("Good"), "good");
    // Two frames are run so that the error must appear twice: a component that throws stays
    // registered and is called again.
    Frame();
    Frame();
    EXPECT_EQ(Only(journal, "Update").size(), 2u);
    EXPECT_EQ(capture.Messages(LogLevel::Error),
              (std::vector<std::string>{"[Thrower] InvalidOperation: boom", "[Thrower] InvalidOperation: boom"}));
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsAndGameTime) {
    AddProbe(Spawn("A"), "a");
    engine.GetTime().SetTimeScale(0);
    // Three frames of 0.1 seconds pass, but scaled by zero they add nothing to game time and so
    // never fill a fixed step.
    engine.RunFrames(3, 0.1);
    EXPECT_TRUE(Only(journal, "FixedUpdate").empty());
    EXPECT_EQ(Only(journal, "Update").size(), 3u) << "frames still run";
    EXPECT_EQ(engine.GetTime().GameTime(), 0.0);
    engine.GetTime().SetTimeScale(1);
    engine.GetTime().SetFixedDeltaTime(1.0f / 64);
    // At normal scale, 1/32 second gives two steps of 1/64. Game time is then exactly 1/32, which
    // shows that the earlier frames left nothing behind.
    Frame(1.0 / 32);
    EXPECT_EQ(Only(journal, "FixedUpdate").size(), 2u);
    EXPECT_DOUBLE_EQ(engine.GetTime().GameTime(), 1.0 / 32);
}

TEST_F(LifecycleTest, PhysicsStepRunsFixedUpdatesOfStartedComponentsOnly) {
    AddProbe(Spawn("A"), "a");
    engine.PhysicsStep();
    EXPECT_TRUE(Only(journal, "FixedUpdate").empty()) << "no fixed update before Start";
    // A frame of zero length starts the probe without a fixed step, so the one FixedUpdate
    // expected below comes from the direct call.
    Frame(0);
    engine.PhysicsStep();
    EXPECT_EQ(Only(journal, "FixedUpdate"), (Journal{"a.FixedUpdate"}));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisablesAndBackEnables) {
    auto& inactive = Spawn("Inactive");
    inactive.SetActive(false);
    auto& object = Spawn("Object");
    AddProbe(object, "o");
    journal.clear();
    object.SetParent(&inactive);
    EXPECT_FALSE(object.ActiveInHierarchy());
    EXPECT_EQ(journal, (Journal{"o.OnDisable"}));
    // A null parent makes the object a root again. Its own active flag was never changed, so it
    // becomes active at once and OnEnable runs without a second Awake.
    object.SetParent(nullptr);
    EXPECT_TRUE(object.ActiveInHierarchy());
    EXPECT_EQ(journal, (Journal{"o.OnDisable", "o.OnEnable"}));
    // An object may not be its own parent, since that would close the tree into a loop.
    EXPECT_THROW(inactive.SetParent(&inactive), InvalidOperation);
}

TEST_F(LifecycleTest, RunForCountsRealTimeSoItEndsAtTimeScaleZero) {
    engine.GetTime().SetTimeScale(0);
    // 1.0 second in frames of 0.25 makes four frames. Counting scaled time here would never reach
    // the end.
    EXPECT_EQ(engine.RunFor(1.0, 0.25), 4);
    engine.GetTime().SetTimeScale(2);
    EXPECT_EQ(engine.RunFor(1.0, 0.25), 4);
    // The first run added nothing; the second added four frames of 0.25 at scale 2, which makes
    // 2.0.
    EXPECT_DOUBLE_EQ(engine.GetTime().GameTime(), 2.0);
}

/*
 * Drives an engine frame by frame and checks how scenes load, become active, unload and are torn
 * down at quit. Probes and scene hooks write into one shared journal, so the order of its lines is
 * what most of the lifecycle tests compare. Loads and unloads are requests that finish during
 * later steps, while the startup load is done as soon as it returns. Tests therefore clear the
 * journal and step the engine at chosen points to isolate the lines they want.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/core/Probe.hpp"
#include "platform/core/Log.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

// Registers scenes but loads none, unlike EngineTest, so that each test decides when the startup
// scene appears or goes without one.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration order matters: the first scene registered is the one LoadStartupScene
        // loads.
        engine.RegisterScene("Startup", [this](Scene& s) { Populate(s, "startup"); });
        engine.RegisterScene("Harbour", [this](Scene& s) { Populate(s, "harbour"); });
        // Throws after creating an object, so the failure hits a scene that is already partly
        // filled.
        engine.RegisterScene("Broken", [](Scene& s) {
            s.CreateObject("Half");
            throw InvalidOperation("missing field");
        });
    }
    void TearDown() override {
        // Probe behaviours capture locals; drop them before the engine's teardown.
        for (Scene* scene : engine.LoadedScenes()) {
            for (GameObject* root : scene->RootObjects()) {
                // OnDestroyDo is the one behaviour these tests set, so it is the one that has to
                // be cleared.
                for (Probe* p : root->GetComponentsInChildren<Probe>(true)) p->OnDestroyDo = nullptr;
            }
        }
    }
    // Gives each scene a parent and a child with distinct labels, which lets the journal show
    // parent-before-child order.
    void Populate(Scene& scene, const std::string& label) {
        auto& root = scene.CreateObject("Root");
        root.AddComponent<Probe>(&journal, label);
        auto& child = scene.CreateObject("Child", &root);
        child.AddComponent<Probe>(&journal, label + "Child");
    }
    // Members are destroyed in reverse order, so the journal must stay declared above the engine,
    // whose teardown still makes probes write to it.
    Journal journal;
    Engine engine;
};

} // namespace

TEST_F(SceneTest, AdditiveLoadProgressesOverLoadFramesThenCompletesInOrder) {
    engine.SetSceneHooks(std::make_shared<RecordingHooks>(&journal));
    engine.LoadStartupScene();
    // Drops what the startup load wrote. The startup probes have not run Start yet, so those lines
    // still arrive during the steps below.
    journal.clear();
    auto operation = engine.LoadSceneAdditive("Harbour");
    bool notified = false;
    operation.AddCompletionCallback([&](const SceneOperation& op) {
        notified = true;
        journal.push_back("completed");
        EXPECT_EQ(op.Progress(), 1.0f);
    });
    std::vector<float> progress;
    // Each step adds a quarter of the progress, and the operation may report done only on the
    // fourth.
    for (int frame = 0; frame < 4; ++frame) {
        engine.Step(1.0 / 30);
        progress.push_back(operation.Progress());
        EXPECT_EQ(operation.IsDone(), frame == 3) << "frame " << frame;
    }
    // Quarters are exact in binary floating point, so comparing the floats for equality is sound.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_TRUE(notified);
    EXPECT_FALSE(operation.IsFailed());
    ASSERT_NE(operation.GetScene(), nullptr);
    EXPECT_EQ(operation.GetScene()->Name(), "Harbour");
    auto created = std::find(journal.begin(), journal.end(), "hooks.Created(Harbour)");
    ASSERT_LE(created + 7, journal.end());
    const Journal completion(created, created + 7);
    // The parent is awake and enabled before the child wakes, the Initialize hook sees both of
    // them awake, and the completion callback comes last.
    EXPECT_EQ(completion, (Journal{"hooks.Created(Harbour)", "harbour.Awake", "harbour.OnEnable",
                                   "harbourChild.Awake", "harbourChild.OnEnable", "hooks.Initialize(Harbour)",
                                   "completed"}));
    EXPECT_EQ(Only(journal, "Start"), (Journal{"startup.Start", "startupChild.Start"}))
        << "the new scene starts next frame, not inside its load";
}

TEST_F(SceneTest, FailedLoadsReportTheirError) {
    struct Case {
        const char* Name;
        const char* ErrorPart;
        int Frames;
    };
    // An unknown name has failed before any frame runs, hence 0. Broken gets the four frames of an
    // ordinary load, because its error comes out of its populate function.
    for (const Case c : {Case{"Nowhere", "'Nowhere' is not registered", 0}, Case{"Broken", "missing field", 4}}) {
        LogCapture capture;
        auto operation = engine.LoadSceneAdditive(c.Name);
        engine.RunFrames(c.Frames, 1.0 / 30);
        EXPECT_TRUE(operation.IsDone()) << c.Name;
        EXPECT_TRUE(operation.IsFailed()) << c.Name;
        EXPECT_NE(operation.Error().find(c.ErrorPart), std::string::npos) << operation.Error();
        // The scene must not stay findable after the throw, even though it already held the object
        // Half.
        EXPECT_EQ(engine.FindScene(c.Name), nullptr) << c.Name;
    }
    // No other scene is loaded here, so a failed load that made itself active would show up.
    EXPECT_EQ(engine.ActiveScene(), nullptr);
}

TEST_F(SceneTest, ActiveSceneIsTheFirstLoadedUntilSetAndFallsBackOnUnload) {
    engine.LoadStartupScene();
    Scene* startup = engine.ActiveScene();
    ASSERT_NE(startup, nullptr);
    engine.LoadSceneAdditive("Harbour");
    engine.RunFrames(4, 1.0 / 30);
    Scene* harbour = engine.FindScene("Harbour");
    ASSERT_NE(harbour, nullptr);
    EXPECT_EQ(engine.ActiveScene(), startup) << "additive loads keep the active scene";
    engine.SetActiveScene(*harbour);
    // An object created without a parent goes into the active scene, which makes the switch
    // visible.
    EXPECT_EQ(&engine.CreateObject("Spawned").GetScene(), harbour);
    // Startup is made active again so that unloading it forces the engine to pick a replacement.
    engine.SetActiveScene(*startup);
    engine.UnloadScene(*startup);
    EXPECT_EQ(engine.ActiveScene(), startup) << "unload waits for the end of the frame";
    engine.Step(1.0 / 30);
    EXPECT_EQ(engine.ActiveScene(), harbour);
    EXPECT_EQ(engine.LoadedScenes(), (std::vector<Scene*>{harbour}));
}

TEST_F(SceneTest, UnloadDeactivatesEverythingBeforeDestroyingAnything) {
    engine.SetSceneHooks(std::make_shared<RecordingHooks>(&journal));
    engine.LoadStartupScene();
    Scene* scene = engine.ActiveScene();
    auto* child = scene->Root(0).FindChild("Child");
    // The handle can be asked about the child after its destruction, when the raw pointer must no
    // longer be used.
    Handle<GameObject> childHandle(child);
    bool childAliveAtRootDestroy = false;
    // Runs inside the root's OnDestroy, the first destroy hook of the unload, and records whether
    // the child still exists at that moment.
    scene->Root(0).GetComponent<Probe>()->OnDestroyDo = [&](Probe&) { childAliveAtRootDestroy = childHandle.IsAlive(); };
    engine.Step(1.0 / 30);
    journal.clear();
    auto operation = engine.UnloadScene(*scene);
    engine.Step(1.0 / 30);
    EXPECT_TRUE(operation.IsDone());
    // The unload comes at the end of the step, after that frame's update hooks, so its five lines
    // are the last in the journal.
    Journal teardown(journal.end() - 5, journal.end());
    EXPECT_EQ(teardown, (Journal{"hooks.Unloading(Startup)", "startup.OnDisable", "startupChild.OnDisable",
                                 "startup.OnDestroy", "startupChild.OnDestroy"}));
    EXPECT_TRUE(childAliveAtRootDestroy);
    EXPECT_FALSE(childHandle.IsAlive());
    EXPECT_TRUE(engine.LoadedScenes().empty());
    EXPECT_EQ(engine.ActiveScene(), nullptr);
}

TEST_F(SceneTest, KeptObjectsSurviveUnloadAndQuitTearsDownInReverseOrder) {
    engine.SetSceneHooks(std::make_shared<RecordingHooks>(&journal));
    engine.LoadStartupScene();
    engine.LoadSceneAdditive("Harbour");
    engine.RunFrames(4, 1.0 / 30);
    Scene& startup = *engine.FindScene("Startup");
    auto& service = startup.CreateObject("Service");
    service.AddComponent<Probe>(&journal, "service");
    engine.Keep(service);
    engine.CreateKeptObject("Audio").AddComponent<Probe>(&journal, "audio");
    // Child has a parent, and Keep refuses it.
    EXPECT_THROW(engine.Keep(*startup.Root(0).FindChild("Child")), InvalidOperation);
    engine.UnloadScene(startup);
    engine.Step(1.0 / 30);
    // Keeping moves the object itself into the kept bucket, so the reference taken before the
    // unload remains valid.
    EXPECT_EQ(&service.GetScene(), &engine.KeptBucket());
    EXPECT_TRUE(service.ActiveInHierarchy());
    EXPECT_EQ(engine.FindFirstObjectOfType<Probe>()->Label(), "harbour") << "loaded scenes come before the kept bucket";

    journal.clear();
    engine.QueuePause(true);
    engine.QueueQuit();
    // Queueing marks the quit as requested at once, but the teardown waits for the next step,
    // which still delivers the queued pause first.
    EXPECT_TRUE(engine.IsQuitRequested());
    EXPECT_FALSE(engine.IsFinished());
    engine.Step(1.0 / 30);
    EXPECT_TRUE(engine.IsFinished());
    // Loaded scenes hear of the pause before kept objects, and kept objects hear of it in the
    // order they were kept.
    EXPECT_EQ(Only(journal, "Pause(true)"), (Journal{"harbour.Pause(true)", "harbourChild.Pause(true)",
                                                     "service.Pause(true)", "audio.Pause(true)"}));
    Journal disposing;
    // Filters out the update, disable and quit lines, leaving just the order in which things are
    // torn down.
    for (auto& line : journal) {
        if (line.starts_with("hooks.") || line.ends_with(".OnDestroy")) disposing.push_back(line);
    }
    // The scene goes before the kept objects, so a kept service is still there while scene objects
    // run OnDestroy. The project hook comes after both.
    EXPECT_EQ(disposing, (Journal{"hooks.Unloading(Harbour)", "harbour.OnDestroy", "harbourChild.OnDestroy",
                                  "service.OnDestroy", "audio.OnDestroy", "hooks.ProjectDisposing"}));
    const auto frames = engine.GetTime().FrameCount();
    engine.Step(1.0 / 30);
    EXPECT_EQ(engine.GetTime().FrameCount(), frames) << "a finished engine runs no more frames";
}

TEST_F(SceneTest, StartupSceneIsTheFirstRegistered) {
    EXPECT_EQ(engine.StartupSceneName(), "Startup");
    // A duplicate name is rejected and leaves the first registration in place, as the load below
    // confirms.
    EXPECT_THROW(engine.RegisterScene("Startup", [](Scene&) {}), InvalidOperation);
    auto operation = engine.LoadStartupScene();
    EXPECT_TRUE(operation.IsDone());
    EXPECT_EQ(engine.ActiveScene()->Name(), "Startup");
}

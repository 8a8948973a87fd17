/*
 * Loads scenes and templates from a temporary content folder into a real engine, then checks the
 * order of container building, injection, waking, starting and disposal. What happens is read back
 * from Journal(), a list of strings that lives outside the fixture, so it is cleared before the
 * phase under test and again on teardown. The fixture writes its content and attaches a
 * ContentLibrary to the engine; the tests then load, step, instantiate or unload. Additive loads
 * and unloads are checked after stepping the engine, while the startup scene is done as soon as
 * its call returns. Later tests overwrite the Gameplay file to see how a failed load is reported
 * and what it leaves behind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/scene_io/SceneIoTestTypes.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Registration.hpp"
#include "platform/core/SceneStartRefused.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/ContainerSceneHooks.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "platform/scene_io/SubContext.hpp"

using namespace Brackwell::Platform;
using namespace SceneIoTest;

namespace {

// A service whose start refuses the scene, and one whose start merely fails.
class RefusingService : public IInitializable {
public:
    explicit RefusingService(bool refuse) : _refuse(refuse) {}
    void Initialize() override {
        // Both paths throw, so Initialize does not return normally. The exception type alone
        // decides the outcome: SceneStartRefused fails the scene load, while InvalidOperation is
        // logged and the scene stays.
        if (_refuse) throw SceneStartRefused("the level is wired wrong");
        throw InvalidOperation("a service failed to start");
    }

private:
    bool _refuse;
};

class RefusingInstaller : public ComponentBase<RefusingInstaller>, public IInstaller {
public:
    // The string here is the key a scene file writes under "fields"; the last test sets it to true
    // or false that way.
    template <class V>
    void Fields(V& v) { v.Field("Refuse", Refuse); }
    void InstallBindings(Container& container) override {
        // The service is bound as IInitializable so that it is started along with the scene.
        // Refuse is copied into the service at this moment, so the field must have its value from
        // the file before the bindings are installed.
        container.Bind<RefusingService>().To<IInitializable>().FromInstance(std::make_shared<RefusingService>(Refuse));
    }
    bool Refuse = true;
};

// The string is the name scene files give as the component's "type".
DOCKMERE_REGISTER(Component, RefusingInstaller, "RefusingInstaller");

// Returns a copy of the lines that do not begin with prefix, in their old order. An empty prefix
// matches every line and so gives an empty result.
std::vector<std::string> Without(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& l : lines) {
        // rfind with start position 0 can match only at the front, so "awake Lid" is dropped for
        // the prefix "awake" but a line holding the word further on is kept.
        if (l.rfind(prefix, 0) != 0) out.push_back(l);
    }
    return out;
}

// Two scenes, each with a context object and its installer; Gameplay also
// holds a sub-context ("Area") with its own installer, and a template.
class TwoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        // Startup comes first in the list and is the scene that LoadStartupScene brings up in
        // these tests; Gameplay is loaded by name.
        content.WriteJson("project.json", nlohmann::json{{"scenes", {"Startup", "Gameplay"}}});
        content.Write("scenes/Startup.json", R"({"objects": [
          {"name": "Context", "components": [{"type": "SceneContext"}, {"type": "ServiceInstaller", "fields": {"Label": "startup"}}]},
          {"name": "Door", "components": [{"type": "Mover"}]}]})");
        // Context stands last on purpose of the check: the expected journal still has "install
        // gameplay" before Truck is injected, so the order of objects in the file must not decide
        // when the container is built.
        content.Write("scenes/Gameplay.json", R"({"objects": [
          {"name": "Truck", "components": [{"type": "Mover"}], "children": [{"name": "Wheel", "components": [{"type": "Mover"}]}]},
          {"name": "Area", "components": [{"type": "SubContext"}, {"type": "ServiceInstaller", "fields": {"Label": "area"}}],
           "children": [{"name": "Seat", "components": [{"type": "Mover"}]}]},
          {"name": "Context", "components": [{"type": "SceneContext"}, {"type": "ServiceInstaller", "fields": {"Label": "gameplay"}}]}]})");
        // The reference starts at the template's own root, so "Crate/Lid" means the Lid inside
        // this template. A copy has to turn it into a reference to its own Lid.
        content.Write("templates/Crate.json", R"({"components": [{"type": "Mover", "fields": {"Target": {"ref": "Crate/Lid"}}}],
          "children": [{"name": "Lid", "components": [{"type": "Mover"}]}]})");
        library = std::make_unique<ContentLibrary>(content.Root(), engine);
        hooks = library->Attach();
    }

    void TearDown() override { Journal().clear(); }

    // Steps at most ten frames, so a load that hangs shows up as a failed expectation and not as
    // an endless loop. EXPECT is used because the ASSERT macros need a function that returns void.
    Scene& LoadGameplay() {
        SceneOperation op = engine.LoadSceneAdditive("Gameplay");
        for (int i = 0; i < 10 && !op.IsDone(); ++i) engine.Step(1.0 / 30);
        EXPECT_TRUE(op.IsDone() && !op.IsFailed()) << op.Error();
        return *op.GetScene();
    }

    // Members are destroyed in reverse order, so the hooks and the library go before the engine
    // that the library was given by reference, and the folder goes last.
    TempContent content;
    Engine engine;
    std::unique_ptr<ContentLibrary> library;
    std::shared_ptr<ContainerSceneHooks> hooks;
};

TEST_F(TwoSceneTest, ScenesLoadAdditivelyEachInjectedFromItsOwnContainerBeforeAwake) {
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    // One object shows the basic sequence: bindings are installed, objects are injected, they
    // wake, and the services start last.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"install startup", "inject Door from startup", "awake Door",
                                                    "init startup"}));
    Journal().clear();
    Scene& gameplay = LoadGameplay();
    // Truck and Wheel are both injected before either wakes. Seat is missing from that first round
    // because it lies under Area, whose container is built when Area wakes. The scene's own
    // services start after the whole tree is awake.
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "install gameplay", "inject Truck from gameplay", "inject Wheel from gameplay",
                             "awake Truck", "awake Wheel",
                             // The area's own container injects its subtree when it wakes, before the subtree does.
                             "install area", "inject Seat from area", "init area", "awake Seat",
                             "init gameplay"}));
    EXPECT_EQ(engine.LoadedScenes().size(), 2u);
    auto scope = hooks->SceneContainer(gameplay);
    ASSERT_TRUE(scope);
    // Together with the last check this gives the chain area, gameplay, project, along which a
    // nested container reaches its outer ones.
    EXPECT_EQ(scope->Parent(), hooks->Project());
    auto* area = gameplay.FindRoot("Area")->GetComponent<SubContext>();
    ASSERT_TRUE(area->HasRun());
    EXPECT_EQ(area->GetContainer()->Parent(), scope);
}

TEST_F(TwoSceneTest, UnloadingDisposesTheSceneContainerAndDestroysOnlyItsObjects) {
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    Scene& startup = *engine.FindScene("Startup");
    Scene& gameplay = LoadGameplay();
    // Handles can be asked whether their object is alive after the unload, which a plain reference
    // could not survive.
    Handle<GameObject> truck(gameplay.FindRoot("Truck"));
    Handle<GameObject> seat(gameplay.FindRoot("Area")->FindChild("Seat"));
    Handle<Scene> gameplayHandle(gameplay);
    // A weak pointer keeps the test from prolonging the container's life.
    std::weak_ptr<Container> scope = hooks->SceneContainer(gameplay);
    Journal().clear();

    SceneOperation unload = engine.UnloadScene(gameplay);
    // One step is enough for the unload to complete.
    engine.Step(1.0 / 30);
    ASSERT_TRUE(unload.IsDone());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"dispose area", "dispose gameplay"}))
        << "the area scope goes first, and each scope is disposed once";
    EXPECT_FALSE(truck.IsAlive());
    EXPECT_FALSE(seat.IsAlive());
    EXPECT_FALSE(gameplayHandle.IsAlive());
    // Another owner may still hold the container, so either it is gone or it must at least have
    // been disposed.
    EXPECT_TRUE(scope.expired() || scope.lock()->IsDisposed());
    EXPECT_EQ(engine.LoadedScenes(), (std::vector<Scene*>{&startup}));
    EXPECT_TRUE(startup.FindRoot("Door")->GetComponent<Mover>()->Service) << "the other scene keeps its services";
    EXPECT_FALSE(hooks->SceneContainer(startup)->IsDisposed());
}

TEST_F(TwoSceneTest, TemplatesInstantiateInjectedFromWhereTheyLandWithInnerReferencesRemapped) {
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    Scene& gameplay = LoadGameplay();
    // The first Instantiate below names no parent, so the copy lands in the active scene and must
    // be injected from that scene's container.
    engine.SetActiveScene(gameplay);
    TemplateRef crate = library->Templates().Find("Crate");
    ASSERT_TRUE(crate);
    Journal().clear();

    GameObject& copy = crate.Instantiate();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"inject Crate from gameplay", "inject Lid from gameplay",
                                                    "awake Crate", "awake Lid"}));
    Mover& top = *copy.GetComponent<Mover>();
    EXPECT_EQ(top.Target.Get(), copy.FindChild("Lid")->GetComponent<Mover>()) << "the copy points at its own lid";
    // The template keeps its own Lid, and a copy that still pointed there would be sharing state
    // with the template.
    EXPECT_NE(top.Target.Get(), crate.Get()->FindChild("Lid")->GetComponent<Mover>());

    Journal().clear();
    GameObject& seat = *gameplay.FindRoot("Area")->FindChild("Seat");
    // Seat lies under Area, so the same template now takes its services from the area's container.
    // The awake lines are filtered out because this check concerns the source of injection.
    crate.Instantiate(&seat);
    EXPECT_EQ(Without(Journal(), "awake"),
              (std::vector<std::string>{"inject Crate from area", "inject Lid from area"}));
}

TEST_F(TwoSceneTest, ABadSceneFileFailsItsLoadAndLeavesTheOthersRunning) {
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    // The library was attached in SetUp and the load still sees this new text, so scene files are
    // read when the scene is loaded.
    content.Write("scenes/Gameplay.json", R"({"objects": [{"name": "Truck", "components": [{"type": "Rocket"}]}]})");
    LogCapture log;
    SceneOperation op = engine.LoadSceneAdditive("Gameplay");
    engine.RunFrames(6, 1.0 / 30);
    ASSERT_TRUE(op.IsFailed());
    EXPECT_NE(op.Error().find("scenes/Gameplay.json: Truck: components[0].type: unknown component type 'Rocket'"),
              std::string::npos)
        << op.Error();
    EXPECT_EQ(engine.LoadedScenes().size(), 1u);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "dispose gameplay"), 0);
}

TEST_F(TwoSceneTest, ASceneWhoseContainerCannotBeBuiltFailsAsAWholeWithOneError) {
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    // Two installers binding the same single service: the container refuses.
    content.Write("scenes/Gameplay.json", R"({"objects": [
      {"name": "Truck", "components": [{"type": "Mover"}]},
      {"name": "Context", "components": [{"type": "SceneContext"}, {"type": "ServiceInstaller", "fields": {"Label": "gameplay"}},
                                          {"type": "ServiceInstaller", "fields": {"Label": "again"}}]}]})");
    // Startup has already written "awake Door"; left in place, it would break the zero count of
    // awake lines below.
    Journal().clear();
    LogCapture log;
    SceneOperation op = engine.LoadSceneAdditive("Gameplay");
    engine.RunFrames(6, 1.0 / 30);
    ASSERT_TRUE(op.IsFailed()) << "the scene must not start half-wired";
    EXPECT_NE(op.Error().find("Scene 'Gameplay' failed to build"), std::string::npos) << op.Error();
    EXPECT_EQ(engine.FindScene("Gameplay"), nullptr);
    EXPECT_EQ(engine.LoadedScenes().size(), 1u);
    EXPECT_EQ(std::count_if(Journal().begin(), Journal().end(), [](const std::string& l) { return l.find("Awake") != std::string::npos || l.find("awake") != std::string::npos; }), 0)
        << "no object of the failed scene woke";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the operation carries the error to the one who reports it";
}

TEST_F(TwoSceneTest, ASceneWhoseStartRefusesFailsItsLoadWithTheReasonAndIsGoneWhileOtherStartFailuresAreOnlyLogged) {
    // Refuse is pasted into the JSON as a bare literal, which is why it is text and not a bool.
    struct Case {
        const char* Refuse;
        bool Fails;
    } cases[] = {{"true", true}, {"false", false}};
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Refuse);
        // The tail after the pasted value closes, in turn, the fields, the component, the
        // component list, Context, the object list and the document.
        content.Write("scenes/Gameplay.json", std::string(R"({"objects": [
          {"name": "Context", "components": [{"type": "SceneContext"}, {"type": "ServiceInstaller", "fields": {"Label": "gameplay"}},
                                              {"type": "RefusingInstaller", "fields": {"Refuse": )") + c.Refuse + "}}]}]}");
        Journal().clear();
        LogCapture log;
        SceneOperation op = engine.LoadSceneAdditive("Gameplay");
        engine.RunFrames(6, 1.0 / 30);
        // A failed operation counts as done too, so IsFailed is what tells the two cases apart.
        ASSERT_TRUE(op.IsDone());
        if (c.Fails) {
            ASSERT_TRUE(op.IsFailed()) << "a refused start must not leave the scene running half-started";
            EXPECT_NE(op.Error().find("Scene 'Gameplay' failed to start: SceneStartRefused: the level is wired wrong"), std::string::npos)
                << op.Error();
            EXPECT_EQ(engine.FindScene("Gameplay"), nullptr);
            // The container was already built when the start refused, so dropping the scene must
            // dispose it, and exactly once.
            EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "dispose gameplay"), 1) << "its container is disposed";
            EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the operation carries the error to the one who reports it";
        } else {
            EXPECT_FALSE(op.IsFailed());
            ASSERT_NE(engine.FindScene("Gameplay"), nullptr) << "an ordinary start failure leaves the scene";
            // Here the operation succeeds and carries no error, so the log is the place where the
            // failure shows.
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "a service failed to start"));
            (void)engine.UnloadScene(*engine.FindScene("Gameplay"));
            // Gives the unload time to finish, so that a further row could load Gameplay again.
            engine.RunFrames(2, 1.0 / 30);
        }
        // ServiceInstaller stands before RefusingInstaller in the file, so its service has started
        // by the time the other one throws, in both cases.
        EXPECT_NE(std::find(Journal().begin(), Journal().end(), "init gameplay"), Journal().end()) << "bound before, started before";
    }
}

} // namespace

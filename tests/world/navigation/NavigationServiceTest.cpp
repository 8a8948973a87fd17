// The navigation service placed by its installer from a small scene fixture:
// it builds the surfaces that are shown at start-up, and rebuilds a surface
// when walkable geometry under it is shown or hidden later, so an agent can
// cross ground an unlock opened.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/di/Container.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/navigation/NavMeshSurface.hpp"
#include "platform/navigation/NavigationWorld.hpp"
#include "platform/scene_io/JsonFile.hpp"
#include "platform/scene_io/TemplateLibrary.hpp"
#include "world/navigation/NavigationInstaller.hpp"
#include "world/navigation/NavigationService.hpp"

namespace Brackwell::Dockmere::Gameplay::Navigation {
namespace {

using namespace Platform;

// Instantiates one scene fixture per test, fills a fresh container from the installer on its root,
// and drives the resolved service through Init, Run and Dispose while scene objects are switched
// on and off. Results are read from outside the service: the navigation world of the same engine
// tells whether a surface is built, whether a point has ground near it and whether a straight line
// is blocked, and agents walk the mesh in fixed frames. Init has to come before Run; what is
// toggled between them goes into the first build, and later changes are taken up at once.
constexpr double Dt = 1.0 / 30;

// The path must be complete as well as used up, so an agent standing at the end of a partial path
// does not count as arrived.
bool Arrived(const NavMeshAgent& agent) {
    return std::isfinite(agent.RemainingDistance()) && agent.PathStatus() == NavMeshPathStatus::Complete &&
           agent.RemainingDistance() <= 0.0f;
}

const std::filesystem::path Fixture =
    std::filesystem::path(DOCKMERE_SOURCE_DIR) / "tests/world/navigation/NavigationScene.json";

class NavigationServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        // An exception while loading or reading becomes a fatal failure, and a fatal failure in
        // SetUp keeps the test body from running with scene still null.
        ASSERT_NO_THROW({
            templates.Declare("NavigationScene", "NavigationScene.json", JsonFile::Load(Fixture, "NavigationScene.json"));
            templates.ReadDeclared();
        });
        scene = &templates.Find("NavigationScene").Instantiate();
        container = Container::CreateRoot();
        // The installer is looked up on the instance's root, which is why the scene is
        // instantiated before the container is filled.
        container->Install(*scene->GetComponent<NavigationInstaller>());
        container->Build();
        service = container->Resolve<INavigationService>();
    }
    void TearDown() override { container->Dispose(); }

    // Goes down one child per name, so Navigation, Harbour, Bridge takes three lookups. A missing
    // name throws with that name instead of going on with null, and an empty path gives the root
    // itself.
    GameObject& Find(std::initializer_list<const char*> path) {
        GameObject* o = scene;
        for (const char* name : path) {
            o = o->FindChild(name);
            if (!o) throw std::runtime_error(std::string("no ") + name);
        }
        return *o;
    }
    NavMeshSurface& Harbour() { return *Find({"Navigation", "Harbour"}).GetComponent<NavMeshSurface>(); }
    NavMeshSurface& Annex() { return *Find({"Navigation", "Annex"}).GetComponent<NavMeshSurface>(); }
    GameObject& Bridge() { return Find({"Navigation", "Harbour", "Bridge"}); }

    // The object stays inactive until it has its position, so the agent first becomes active at
    // the given point and not where new objects start.
    NavMeshAgent& Agent(const Vector3& at) {
        GameObject& o = engine.CreateObject("Agent");
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        auto& agent = o.AddComponent<NavMeshAgent>();
        o.SetActive(true);
        return agent;
    }
    // Gives the 1-based frame of arrival, or -1 when the limit runs out, so callers test for a
    // value above 0. The default of 900 frames at 1/30 s is 30 seconds.
    int RunUntilArrived(NavMeshAgent& agent, int limit = 900) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Step(Dt);
            if (Arrived(agent)) return frame;
        }
        return -1;
    }
    NavigationWorld& World() { return NavigationWorld::Of(engine); }

    Engine engine;
    // The library takes the engine in its initialiser, so the engine has to be declared first; it
    // is then also destroyed after the library.
    TemplateLibrary templates{engine};
    GameObject* scene = nullptr;
    std::shared_ptr<Container> container;
    std::shared_ptr<INavigationService> service;
};

TEST_F(NavigationServiceTest, RunBuildsTheSurfacesShownAtInitOnly) {
    service->Init();
    auto concrete = std::dynamic_pointer_cast<NavigationService>(service);
    ASSERT_TRUE(concrete);
    ASSERT_EQ(concrete->Surfaces().size(), 1u) << "the locked annex is not collected";
    EXPECT_EQ(concrete->Surfaces()[0], &Harbour());
    EXPECT_FALSE(World().HasMesh()) << "Init only collects";

    service->Run();
    EXPECT_TRUE(World().IsBuilt(Harbour()));
    EXPECT_FALSE(World().IsBuilt(Annex()));
    // The two probes stand for the two areas: x -5 lies on the harbour, x 40 on the annex.
    EXPECT_TRUE(World().SamplePosition({-5, 0, 0}, 0.5f).has_value());
    EXPECT_FALSE(World().SamplePosition({40, 0, 0}, 0.5f).has_value());
    EXPECT_TRUE(World().Raycast({-3, 0, 0}, {6, 0, 0}).Blocked) << "the bridge is still locked";

    EXPECT_THROW(service->Init(), InvalidOperation);
    EXPECT_THROW(service->Run(), InvalidOperation);
}

TEST_F(NavigationServiceTest, ABridgeShownByAnUnlockIsBuiltInAndAnAgentCrossesIt) {
    service->Init();
    service->Run();
    NavMeshAgent& agent = Agent({-6, 0, 0});
    const Vector3 target(9, 0, 0);
    ASSERT_TRUE(agent.SetDestination(target));
    // An unreachable target is accepted all the same: the agent gets a path towards it that stops
    // short.
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial);
    engine.RunFrames(120, Dt);
    EXPECT_FALSE(Arrived(agent));
    EXPECT_LT(agent.GetTransform().Position().x, 0.0f);

    // No frame is stepped and no destination is set again before the checks, so the rebuild and
    // the agent's new path must show right after the toggle.
    Bridge().SetActive(true);
    EXPECT_FALSE(World().Raycast({-3, 0, 0}, {6, 0, 0}).Blocked) << "the surface was rebuilt";
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete) << "the agent planned again";
    ASSERT_GT(RunUntilArrived(agent), 0);
    EXPECT_LT(std::hypot(agent.GetTransform().Position().x - 9, agent.GetTransform().Position().z), 0.01f);

    Bridge().SetActive(false);
    EXPECT_TRUE(World().Raycast({6, 0, 0}, {-3, 0, 0}).Blocked) << "hiding it again cuts the way";
}

TEST_F(NavigationServiceTest, AnAreaLockedAtStartUpIsBuiltWhenItIsShown) {
    service->Init();
    service->Run();
    GameObject& annex = Find({"Navigation", "Annex"});
    annex.SetActive(true);
    EXPECT_TRUE(World().IsBuilt(Annex()));
    // Up from the one surface collected at Init: an area shown later joins the list.
    EXPECT_EQ(std::dynamic_pointer_cast<NavigationService>(service)->Surfaces().size(), 2u);
    NavMeshAgent& agent = Agent({38, 0, -2});
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({42, 0, 2}));
    EXPECT_GT(RunUntilArrived(agent), 0);

    annex.SetActive(false);
    EXPECT_FALSE(World().SamplePosition({40, 0, 0}, 0.5f).has_value()) << "hidden again, its ground goes";
    annex.SetActive(true);
    EXPECT_TRUE(World().SamplePosition({40, 0, 0}, 0.5f).has_value());
}

TEST_F(NavigationServiceTest, ChangesBeforeRunWaitForTheFirstBuildAndChangesAfterDisposeAreIgnored) {
    service->Init();
    Bridge().SetActive(true);
    EXPECT_FALSE(World().HasMesh()) << "nothing is built before Run";
    service->Run();
    EXPECT_FALSE(World().Raycast({-3, 0, 0}, {6, 0, 0}).Blocked) << "the first build takes the bridge in";

    container->Dispose();
    Bridge().SetActive(false);
    // The last mesh stays as it was built, so the line over the hidden bridge is still open.
    // TearDown disposes the container once more after this, so a repeated Dispose has to be
    // harmless.
    EXPECT_FALSE(World().Raycast({-3, 0, 0}, {6, 0, 0}).Blocked) << "a disposed service no longer rebuilds";
}

TEST(NavigationServiceParametersTest, InitWithoutARootFails) {
    Engine engine;
    NavigationService service(NavigationServiceParameters{});
    EXPECT_THROW(service.Init(), ArgumentNull);
    EXPECT_THROW(service.Run(), InvalidOperation);
}

} // namespace
} // namespace Brackwell::Dockmere::Gameplay::Navigation

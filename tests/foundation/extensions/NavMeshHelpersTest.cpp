// The agent arrival test and the path-length helper over a floor with a wall
// and an island nothing reaches.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "foundation/extensions/NavMeshAgentExtension.hpp"
#include "foundation/extensions/NavMeshUtil.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/navigation/NavMeshSource.hpp"
#include "platform/navigation/NavMeshSurface.hpp"
#include "platform/navigation/NavigationWorld.hpp"

using namespace Brackwell::Platform;
using Brackwell::Utils::NavMeshUtil;
using Brackwell::Utils::Extensions::IsDestinationReached;

namespace {

// Builds a small level for each test: a floor, a wall across its middle and a separate island.
// Paths can therefore be direct, bent or incomplete depending on the target.
class NavMeshHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        // The scene has to be loaded before objects are created in it.
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        GameObject& level = engine.CreateObject("Level");
        auto& surface = level.AddComponent<NavMeshSurface>();
        // The box is 0.2 high and centred at -0.1, so its top lies at y = 0, where the tests place
        // their points. It spans -10 to 10 in x and z.
        Box(level, {0, -0.1f, 0}, {20, 0.2f, 20}, true);
        // The wall covers z from -6 to 6, which blocks the straight way at z = 0 but leaves a
        // passage at both ends.
        Box(level, {0, 1, 0}, {1, 2, 12}, false);
        // The island starts at x = 21, 11 units beyond the edge of the floor.
        Box(level, {25, -0.1f, 0}, {8, 0.2f, 8}, true);
        // Comes last, so that the mesh is built from the three boxes already added.
        surface.BuildNavMesh();
    }
    // The transform carries the position, and the source itself stays centred on the object.
    void Box(GameObject& parent, const Vector3& at, const Vector3& size, bool walkable) {
        GameObject& o = engine.CreateObject("Box", &parent);
        o.GetTransform().SetPosition(at);
        o.AddComponent<NavMeshSource>(Vector3(0.0f), size, walkable);
    }
    NavigationWorld& World() { return NavigationWorld::Of(engine); }

    Engine engine;
};

TEST_F(NavMeshHelpersTest, DestinationReachedNeedsACompletePathWithinTheThreshold) {
    GameObject& o = engine.CreateObject("Agent");
    // At z = -8 the agent is past the end of the wall, so the first target is a clear 10 units
    // away.
    o.GetTransform().SetPosition({-5, 0, -8});
    NavMeshAgent& agent = o.AddComponent<NavMeshAgent>();
    EXPECT_FALSE(IsDestinationReached(agent, 1000.0f)) << "no path: the remaining distance is infinite";

    ASSERT_TRUE(agent.SetDestination({5, 0, -8}));
    EXPECT_FALSE(IsDestinationReached(agent, 0.0f));
    EXPECT_TRUE(IsDestinationReached(agent, 1000.0f)) << "a complete path within the threshold";

    // The call succeeds although the island cannot be reached. It yields a partial path, so its
    // return value does not tell whether the agent will arrive.
    ASSERT_TRUE(agent.SetDestination({25, 0, 0}));
    EXPECT_FALSE(IsDestinationReached(agent, 1000.0f)) << "a partial path never counts";

    ASSERT_TRUE(agent.SetDestination({-5, 0, -6}));
    // Up to 4 s of game time for a walk of 2 units, ended early on arrival.
    for (int i = 0; i < 120 && !IsDestinationReached(agent, 0.0f); ++i) engine.Step(1.0 / 30);
    EXPECT_TRUE(IsDestinationReached(agent, 0.0f));
    // Dropping the path also drops the "reached" state, even though the agent stands at the
    // target.
    agent.ResetPath();
    EXPECT_FALSE(IsDestinationReached(agent, 1000.0f));
}

TEST_F(NavMeshHelpersTest, PathLengthRunsFromTheSourceThroughEveryCorner) {
    std::array<Vector3, 32> corners{};
    NavMeshPath path;
    // Starts at a value no real length can have, so an unwritten output is noticed.
    float length = -1;
    const Vector3 source(-5, 0, 0);
    const Vector3 target(5, 0, 0);
    ASSERT_TRUE(NavMeshUtil::TryCalculatePathLength(World(), source, target, 0.5f, corners, path, length));
    ASSERT_GE(path.Corners.size(), 3u) << "around the wall";
    float expected = 0;
    // The sum begins at the source itself, so any gap between it and the first corner counts too.
    Vector3 previous = source;
    for (const Vector3& c : path.Corners) {
        expected += glm::distance(previous, c);
        previous = c;
    }
    EXPECT_FLOAT_EQ(length, expected);
    // The straight line is only 10. Around a wall end it is at least 7.5 + 1 + 7.5 = 16, so 14 is
    // a loose lower bound that proves the detour.
    EXPECT_GT(length, 14.0f);

    struct Case {
        const char* What;
        Vector3 Target;
    };
    // The first target is 4 units off the floor, far more than the allowed 0.5. The second lies on
    // the mesh, but on the island.
    for (const Case& c : {Case{"no mesh within the error", Vector3(0, 0, 14)},
                          Case{"the path cannot get there", Vector3(25, 0, 0)}}) {
        SCOPED_TRACE(c.What);
        // Reset so that the zero checked below must come from the failed call.
        length = -1;
        EXPECT_FALSE(NavMeshUtil::TryCalculatePathLength(World(), source, c.Target, 0.5f, corners, path, length));
        EXPECT_EQ(length, 0.0f);
    }

    // The route has at least three corners, so two slots fill up. That is raised as an error,
    // since a cut-off list would give a length that is too short.
    std::array<Vector3, 2> small{};
    try {
        NavMeshUtil::TryCalculatePathLength(World(), source, target, 0.5f, small, path, length);
        FAIL() << "a full corners buffer must fail";
    } catch (const InvalidOperation& e) {
        EXPECT_NE(std::string(e.what()).find("Corners buffer size reached."), std::string::npos) << e.what();
    }
}

} // namespace

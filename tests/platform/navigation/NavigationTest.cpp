// The navigation mesh and its agents on small fixtures: a floor with a wall,
// a gap a bridge can close, a row of neighbouring places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/navigation/NavMeshSource.hpp"
#include "platform/navigation/NavMeshSurface.hpp"
#include "platform/navigation/NavigationWorld.hpp"

using namespace Brackwell::Platform;

namespace {

// One frame in seconds. The expected numbers follow from it: a speed of 3 moves an agent 0.1 per
// frame, and 300 frames are 10 seconds.
constexpr double Dt = 1.0 / 30;

// The arrival test the game's tasks use, with threshold 0.
bool Arrived(const NavMeshAgent& agent) {
    // The distance alone is not enough. It also reaches 0 at the end of a partial path, which only
    // the status tells apart from a real arrival, and it is infinite while there is no path.
    return !agent.PathPending() && std::isfinite(agent.RemainingDistance()) &&
           agent.PathStatus() == NavMeshPathStatus::Complete && agent.RemainingDistance() <= 0.0f;
}

// Distance on the ground only. Height is left out because the mesh may lie a little off the floor,
// which the tests check separately with a wider tolerance.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavigationTest : public ::testing::Test {
protected:
    // The startup scene has to be loaded before objects are created. The surface sits on the level
    // object and the sources are made as its children, so destroying the level removes both.
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        level = &engine.CreateObject("Level");
        surface = &level->AddComponent<NavMeshSurface>();
    }

    // A box source under the level; floors are 0.2 thick with their top at y = 0.
    GameObject& Box(const char* name, const Vector3& center, const Vector3& size, bool walkable = true,
                    bool active = true) {
        // The active state is set before the source is added, so an inactive box is inactive from
        // the start. The source's own centre stays at zero and the transform alone places the box,
        // which lets a test move a floor later through its transform.
        GameObject& o = engine.CreateObject(name, level);
        o.SetActive(active);
        o.AddComponent<NavMeshSource>(Vector3(0.0f), size, walkable);
        o.GetTransform().SetPosition(center);
        return o;
    }
    GameObject& Floor(const char* name, float x0, float x1, float z0, float z1, bool active = true) {
        // Turns the floor's edges into a centre and a size: x from -1 to 4 gives centre 1.5 and
        // width 5. The centre at -0.1 with a thickness of 0.2 puts the top at 0.
        return Box(name, Vector3((x0 + x1) / 2, -0.1f, (z0 + z1) / 2), Vector3(x1 - x0, 0.2f, z1 - z0), true, active);
    }

    // The object stays inactive until it has its position, because enabling the agent is what puts
    // it on the mesh. Build the mesh before calling this; added to an active object, the agent
    // would be enabled at the wrong place and then be warped by the position change.
    NavMeshAgent& Agent(const Vector3& at) {
        GameObject& o = engine.CreateObject("Agent");
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        NavMeshAgent& agent = o.AddComponent<NavMeshAgent>();
        o.SetActive(true);
        return agent;
    }

    // Frames until every agent has arrived; -1 when the limit passes first.
    int RunUntilArrived(const std::vector<NavMeshAgent*>& agents, int limit = 900) {
        // Arrival is tested after each step, so a success returns at least 1 and callers can
        // compare with 0. All agents must count as arrived in the same frame, which works because
        // an arrival holds. The default limit of 900 frames is 30 seconds.
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Step(Dt);
            bool all = true;
            for (auto* a : agents) all = all && Arrived(*a);
            if (all) return frame;
        }
        return -1;
    }

    NavigationWorld& World() { return NavigationWorld::Of(engine); }

    Engine engine;
    // Both pointers refer to things the engine owns. They are set in SetUp and no longer usable
    // once a test has destroyed the level.
    GameObject* level = nullptr;
    NavMeshSurface* surface = nullptr;
};

TEST_F(NavigationTest, AnAgentWalksAroundAWallAndArrivesOnlyOnceItIsThere) {
    Floor("Floor", -10, 10, -10, 10);
    // The wall covers x from -0.5 to 0.5 and z from -6 to 6 on a floor that reaches to 10, so
    // there is a way around at either end.
    Box("Wall", Vector3(0, 1, 0), Vector3(1, 2, 12), false);
    surface->BuildNavMesh();
    ASSERT_TRUE(surface->IsBuilt());

    NavMeshAgent& agent = Agent(Vector3(-5, 0, 0));
    agent.SetSpeed(4.0f);
    const Vector3 target(5, 0, 0);
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_FALSE(Arrived(agent)) << "arrival is never reported inside the call that set the destination";
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
    EXPECT_GT(agent.Path().Corners.size(), 2u) << "the path turns around the wall";
    // Even along the bare corners of the wall the way is 7.5 + 1 + 7.5 = 16, since 4.5 and 6 give
    // a diagonal of 7.5. The agent's radius only makes it longer, so 14 is a lower bound with some
    // room.
    EXPECT_GT(agent.RemainingDistance(), 10.0f + 4.0f) << "the way around is longer than the straight line";

    int frames = 0;
    float previous = agent.RemainingDistance();
    while (!Arrived(agent) && frames < 600) {
        engine.Step(Dt);
        ++frames;
        const Vector3 p = agent.GetTransform().Position();
        // The forbidden box is the wall grown by 0.4 on each side. The agent's centre must keep at
        // least that far off, since the mesh ends the agent radius away from the wall.
        ASSERT_FALSE(std::abs(p.x) < 0.9f && std::abs(p.z) < 6.4f) << "the agent went through the wall at frame " << frames;
        // The distance is measured along the path, so it must not grow even while the agent walks
        // sideways around the wall. The small allowance is for float rounding.
        ASSERT_LE(agent.RemainingDistance(), previous + 1e-4f);
        previous = agent.RemainingDistance();
    }
    ASSERT_TRUE(Arrived(agent)) << "not there after " << frames << " frames";
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_LT(Flat(agent.GetTransform().Position(), target), 0.01f);
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.15f);
    // At speed 4 a frame covers 4/30, so 14 units take 105 frames; fewer would mean that the agent
    // skipped part of the way.
    EXPECT_GT(frames * Dt * 4.0, 14.0) << "it walked at its speed, not faster";
    EXPECT_EQ(World().WalkingAgentCount(), 0u) << "an agent that arrived leaves the walking list";

    engine.RunFrames(10, Dt);
    EXPECT_TRUE(Arrived(agent)) << "arrival holds until the next destination";
    EXPECT_EQ(agent.Velocity(), Vector3(0.0f));
}

// Two kinds of unreachable target. The first lies 4 beyond the floor's edge, with no mesh under
// it; the second lies on mesh of its own, cut off by a gap of 10. Both are accepted with a partial
// path that leads as near as the agent can get.
TEST_F(NavigationTest, DestinationsOffTheMeshGivePartialPathsAndNoArrival) {
    Floor("Floor", -10, 10, -10, 10);
    Floor("Island", 20, 30, -5, 5);
    surface->BuildNavMesh();
    NavMeshAgent& agent = Agent(Vector3(0, 0, 0));

    struct Case {
        const char* What;
        Vector3 Target;
    };
    for (const Case& c : {Case{"beside the floor", Vector3(0, 0, 14)}, Case{"on an island", Vector3(25, 0, 0)}}) {
        SCOPED_TRACE(c.What);
        // The first case leaves the agent at the border, so it is put back to the middle; the last
        // check compares with the distance from there.
        agent.Warp(Vector3(0, 0, 0));
        ASSERT_TRUE(agent.SetDestination(c.Target));
        EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial);
        engine.RunFrames(300, Dt);
        EXPECT_EQ(agent.RemainingDistance(), 0.0f) << "it walked to the end of the partial path";
        EXPECT_FALSE(Arrived(agent));
        EXPECT_LT(Flat(agent.GetTransform().Position(), c.Target), Flat(Vector3(0.0f), c.Target));
    }

    // Unlike the targets above, one this far away is refused outright, and the refusal leaves the
    // agent without a path.
    EXPECT_FALSE(agent.SetDestination(Vector3(0, 0, 200))) << "nothing of the mesh lies near";
    EXPECT_FALSE(agent.HasPath());
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));

    // A place inside the strip the agent's radius keeps free along the border counts as on the mesh.
    ASSERT_TRUE(agent.SetDestination(Vector3(9.8f, 0, 0)));
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
    EXPECT_GT(RunUntilArrived({&agent}), 0);
}

TEST_F(NavigationTest, TenAgentsSentToTenNeighbouringPlacesAllArrive) {
    Floor("Floor", -10, 10, -10, 10);
    Box("Counter", Vector3(0, 0.5f, 7), Vector3(12, 1, 1), false);
    surface->BuildNavMesh();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 10; ++i) {
        // The agents start in a row from x = -4.5 to 4.5, each 0.2 faster than the one before,
        // from 3.0 up to 4.8. Different speeds make them arrive in different frames, so early ones
        // must stay arrived while the others walk.
        NavMeshAgent& a = Agent(Vector3(-4.5f + static_cast<float>(i), 0, -6));
        a.SetSpeed(3.0f + 0.2f * static_cast<float>(i));
        agents.push_back(&a);
    }
    // Crossed over, so the walks meet in the middle; the places line the
    // counter, 1 apart, inside the strip its wall keeps clear of agents.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(agents[static_cast<std::size_t>(i)]->SetDestination(Vector3(4.5f - static_cast<float>(i), 0, 6.0f)));
    }
    EXPECT_EQ(World().WalkingAgentCount(), 10u);
    ASSERT_GT(RunUntilArrived(agents), 0) << "some agent never reached its place";
    for (int i = 0; i < 10; ++i) {
        const Vector3 p = agents[static_cast<std::size_t>(i)]->GetTransform().Position();
        // The counter's front is at z = 6.5, only 0.5 behind the places, so the mesh may end
        // before them and z gets a wide tolerance. Along x nothing holds the agents back. The
        // tight limit there shows that each one stands at its own place and not at a neighbour's.
        EXPECT_NEAR(p.x, 4.5f - static_cast<float>(i), 0.01f);
        EXPECT_NEAR(p.z, 6.0f, 0.5f) << "as near the place as the radius lets it";
    }
}

TEST_F(NavigationTest, RaycastAndClosestEdgeOnAFloorWithAWall) {
    Floor("Floor", -10, 10, -10, 10);
    Box("Wall", Vector3(0, 1, 0), Vector3(1, 2, 12), false);
    surface->BuildNavMesh();
    NavigationWorld& world = World();

    // The wall ends at z = -6, so the line along z = -8 passes it. The same line along z = 0 runs
    // into its side.
    const NavMeshRaycastHit open = world.Raycast(Vector3(-5, 0, -8), Vector3(5, 0, -8));
    EXPECT_FALSE(open.Blocked) << "nothing stands between the two points below the wall";
    EXPECT_LT(Flat(open.Position, Vector3(5, 0, -8)), 1e-3f);

    const NavMeshRaycastHit wall = world.Raycast(Vector3(-5, 0, 0), Vector3(5, 0, 0));
    EXPECT_TRUE(wall.Blocked);
    EXPECT_NEAR(wall.Position.x, -1.1f, 0.25f) << "stopped at the wall less the agent radius";

    const NavMeshRaycastHit border = world.Raycast(Vector3(0, 0, -8), Vector3(0, 0, -20));
    EXPECT_TRUE(border.Blocked);
    // The border lies the agent radius (and at most two cells more) inside the floor's edge.
    EXPECT_NEAR(border.Position.z, -9.3f, 0.25f);

    // A ray that starts off the mesh counts as blocked, so a caller cannot take a missing mesh for
    // a free line.
    EXPECT_TRUE(world.Raycast(Vector3(0, 0, 100), Vector3(0, 0, 101)).Blocked) << "no polygon near the start";

    // From here the border at x = -9.3 is 0.8 away and the one at z = -9.3 is 1.3 away. The nearer
    // one wins, so x moves to the border while z keeps its value.
    const auto edge = world.FindClosestEdge(Vector3(-8.5f, 0, -8));
    ASSERT_TRUE(edge.has_value());
    EXPECT_NEAR(edge->x, -9.3f, 0.25f);
    EXPECT_NEAR(edge->z, -8.0f, 0.25f);
    const auto byWall = world.FindClosestEdge(Vector3(-2, 0, 3));
    ASSERT_TRUE(byWall.has_value());
    EXPECT_NEAR(byWall->x, -1.1f, 0.25f);
    EXPECT_FALSE(world.FindClosestEdge(Vector3(0, 0, 50)).has_value());

    // The third number limits how far the search goes from the point. The floor is 1 below the
    // first point and found within 2; it is 5 below the other, which gives no result.
    ASSERT_TRUE(world.SamplePosition(Vector3(3, 1, 3), 2.0f).has_value());
    EXPECT_NEAR(world.SamplePosition(Vector3(3, 1, 3), 2.0f)->y, 0.0f, 0.15f);
    EXPECT_FALSE(world.SamplePosition(Vector3(3, 5, 3), 2.0f).has_value());
    EXPECT_FALSE(world.DebugTriangles().empty());
    EXPECT_EQ(world.DebugTriangles().size() % 3, 0u);
}

TEST_F(NavigationTest, RebuildingAfterAFloorIsActivatedLetsAnAgentCrossIt) {
    Floor("Near", -10, 0, -3, 3);
    Floor("Far", 3, 13, -3, 3);
    // The gap runs from x = 0 to 3. The bridge reaches 1 unit onto each floor, which leaves an
    // overlap even after the mesh has been narrowed by the agent's radius. It starts inactive, so
    // the first build leaves it out.
    GameObject& bridge = Floor("Bridge", -1, 4, -2, 2, false);
    surface->BuildNavMesh();

    NavMeshAgent& agent = Agent(Vector3(-6, 0, 0));
    const Vector3 target(9, 0, 0);
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial) << "the gap is not crossed before the bridge opens";
    engine.RunFrames(120, Dt);
    EXPECT_FALSE(Arrived(agent));
    EXPECT_LT(agent.GetTransform().Position().x, 0.0f);

    bridge.SetActive(true);
    // The rebuild comes after the activation because it collects the sources that are active at
    // that moment. It also plans the agent's path again: the status turns from partial to complete
    // with no new SetDestination.
    World().Rebuild(*surface);
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete) << "the agent planned again over the new mesh";
    EXPECT_FALSE(World().Raycast(Vector3(-3, 0, 0), Vector3(6, 0, 0)).Blocked);
    ASSERT_GT(RunUntilArrived({&agent}), 0);
    EXPECT_LT(Flat(agent.GetTransform().Position(), target), 0.01f);

    // Closing it again: the way back is cut and the agent keeps standing on the far side.
    bridge.SetActive(false);
    World().Rebuild(*surface);
    EXPECT_TRUE(World().Raycast(Vector3(6, 0, 0), Vector3(-3, 0, 0)).Blocked);
    EXPECT_TRUE(agent.IsOnNavMesh());
    // The cut way back does not matter to an agent already at its target: the second rebuild must
    // neither take it off the mesh nor turn its finished path into a partial one.
    EXPECT_TRUE(Arrived(agent)) << "an agent that has arrived stays arrived";

    // A destroyed surface takes its part of the mesh along.
    engine.Destroy(*level);
    engine.Step(Dt);
    EXPECT_FALSE(World().HasMesh());
}

TEST_F(NavigationTest, AgentsWalkAtTheHeightOfAFloorRebuiltHigherOrLower) {
    // The rebuilt tiles take the old ones' places in the mesh; the heights
    // agents walk at must come from the new floor, not the one it replaced.
    GameObject& floor = Floor("Floor", -10, 10, -3, 3);
    surface->BuildNavMesh();
    NavMeshAgent& agent = Agent(Vector3(-8, 0, 0));
    for (const float height : {0.5f, -0.4f}) {
        // The box is 0.2 thick, so its centre goes 0.1 below the wanted top: 0.4 for a floor at
        // 0.5. The heights differ from each other and from the first floor by far more than the
        // 0.15 allowed below, so a height left over from an earlier mesh would fail.
        floor.GetTransform().SetPosition(Vector3(0, height - 0.1f, 0));
        World().Rebuild(*surface);
        ASSERT_TRUE(agent.IsOnNavMesh());
        // The agent ends each round at the far side, so the goal alternates: from -8 to 8 in the
        // first round and back in the second. Both walks cross the whole rebuilt floor.
        const float goal = agent.GetTransform().Position().x < 0 ? 8.0f : -8.0f;
        ASSERT_TRUE(agent.SetDestination(Vector3(goal, height, 0)));
        for (int frame = 0; frame < 300 && !Arrived(agent); ++frame) {
            engine.Step(Dt);
            ASSERT_NEAR(agent.GetTransform().Position().y, height, 0.15f) << "frame " << frame;
        }
        ASSERT_TRUE(Arrived(agent));
    }
}

TEST_F(NavigationTest, StopResetWarpAndSpeedChanges) {
    Floor("Floor", -10, 10, -10, 10);
    surface->BuildNavMesh();
    NavMeshAgent& agent = Agent(Vector3(-8, 3, 0));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.15f) << "enabling puts the agent on the mesh";
    agent.SetSpeed(3.0f);
    ASSERT_TRUE(agent.SetDestination(Vector3(8, 0, 0)));

    engine.Step(Dt);
    const float afterOne = agent.GetTransform().Position().x;
    // The full speed counts from the first frame: 3/30 = 0.1, from -8 to -7.9. A gradual start
    // would fall short of this.
    EXPECT_NEAR(afterOne, -8.0f + 3.0f * Dt, 1e-3f);

    agent.SetIsStopped(true);
    const float remaining = agent.RemainingDistance();
    engine.RunFrames(10, Dt);
    // Exact comparison is meant here. A stopped agent must not be moved at all, not even by a
    // rounding error.
    EXPECT_EQ(agent.GetTransform().Position().x, afterOne) << "a stopped agent stands still";
    EXPECT_EQ(agent.RemainingDistance(), remaining) << "and keeps its path";
    EXPECT_EQ(World().WalkingAgentCount(), 0u);

    agent.SetIsStopped(false);
    agent.SetSpeed(6.0f);
    engine.Step(Dt);
    EXPECT_NEAR(agent.GetTransform().Position().x, afterOne + 6.0f * Dt, 1e-3f) << "a new speed applies at once";

    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Invalid);

    // Setting the position from outside warps the agent and drops its path.
    ASSERT_TRUE(agent.SetDestination(Vector3(8, 0, 0)));
    agent.GetTransform().SetPosition(Vector3(0, 0, 5));
    // Read before the next step on purpose: the path is already gone when SetPosition returns, not
    // only once the agent is updated.
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));
    engine.Step(Dt);
    EXPECT_LT(Flat(agent.GetTransform().Position(), Vector3(0, 0, 5)), 1e-4f) << "the warped agent does not walk on";
    EXPECT_FALSE(agent.HasPath());

    // A destination where the agent stands is reached at once.
    const Vector3 here = agent.GetTransform().Position();
    ASSERT_TRUE(agent.SetDestination(here));
    EXPECT_TRUE(Arrived(agent));

    // Disabling drops the path.
    ASSERT_TRUE(agent.SetDestination(Vector3(8, 0, 0)));
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.SetDestination(Vector3(8, 0, 0))) << "a disabled agent plans nothing";
}

TEST_F(NavigationTest, UpdateRotationTurnsAtTheAngularSpeed) {
    Floor("Floor", -10, 10, -10, 10);
    surface->BuildNavMesh();
    NavMeshAgent& agent = Agent(Vector3(0, 0, 0));
    agent.SetAngularSpeed(90.0f);
    ASSERT_TRUE(agent.SetDestination(Vector3(8, 0, 0)));
    engine.Step(Dt);
    // Facing +Z at first, the walk goes along +X: 3 degrees turned per frame.
    EXPECT_NEAR(Math::Angle(agent.GetTransform().Rotation(), Math::Identity), 3.0f, 0.05f);
    // With the first step this makes 41 frames, and 30 are enough for the quarter turn at 3
    // degrees each. The check afterwards therefore also shows that the agent stops turning once it
    // faces along the walk.
    engine.RunFrames(40, Dt);
    EXPECT_NEAR(Math::Angle(agent.GetTransform().Rotation(), Math::LookRotation(Math::Right, Math::Identity)), 0.0f, 0.05f);

    agent.SetUpdateRotation(false);
    const Quaternion held = agent.GetTransform().Rotation();
    // The new target calls for a different heading, so an unchanged rotation shows that the
    // setting holds while the agent walks.
    ASSERT_TRUE(agent.SetDestination(Vector3(0, 0, 8)));
    engine.RunFrames(5, Dt);
    EXPECT_EQ(agent.GetTransform().Rotation(), held);
}

} // namespace

TEST_F(NavigationTest, AWalkingAgentKeepsToTheHeightOfTheFloorsAndTheRampBetweenThem) {
    // A low floor at y = 0, a ramp rising 1 over 4 units along x, and a high
    // floor at y = 1: flat polygons at two heights and sloped ones.
    Floor("Low", -10, -2, -3, 3);
    const float slope = std::atan2(1.0f, 4.0f);
    // Turning the box moves the middle of its top by 0.1 times (-sin, cos) from its centre. The
    // centre is shifted the opposite way, to about (0.024, 0.403), so that the middle of the top
    // lies at (0, 0.5). With a length of hypot(4, 1) the top then runs from (-2, 0) to (2, 1) and
    // meets both floors.
    GameObject& ramp = Box("Ramp", Vector3(0.1f * std::sin(slope), 0.5f - 0.1f * std::cos(slope), 0),
                           Vector3(std::hypot(4.0f, 1.0f), 0.2f, 6));
    // Euler takes degrees while atan2 gives radians; the slope is about 14 degrees.
    ramp.GetTransform().SetRotation(Math::Euler(0, 0, slope * 180.0f / 3.14159265f));
    Box("High", Vector3(6, 0.9f, 0), Vector3(8, 0.2f, 6));
    surface->BuildNavMesh();
    ASSERT_TRUE(surface->IsBuilt());

    NavMeshAgent& agent = Agent(Vector3(-8, 0, 0));
    agent.SetSpeed(3.0f);
    ASSERT_TRUE(agent.SetDestination(Vector3(8, 1, 0)));
    // The surface's height under x; the mesh follows it closely, and rounds
    // the ramp's ends off by up to half a unit.
    auto surfaceAt = [](float x) { return std::clamp((x + 2.0f) / 4.0f, 0.0f, 1.0f); };
    bool sawRamp = false;
    for (int frame = 0; frame < 300 && !Arrived(agent); ++frame) {
        engine.Step(Dt);
        const Vector3 p = agent.GetTransform().Position();
        // The floor only rises along x, so looking half a unit back gives the lowest allowed
        // height and half a unit ahead the highest. At x = 0 that is 0.375 - 0.2 = 0.175 up to
        // 0.625 + 0.2 = 0.825.
        ASSERT_GE(p.y, surfaceAt(p.x - 0.5f) - 0.2f) << "at x = " << p.x << ", frame " << frame;
        ASSERT_LE(p.y, surfaceAt(p.x + 0.5f) + 0.2f) << "at x = " << p.x << ", frame " << frame;
        // Makes sure the height checks were run on the middle of the ramp, so the test cannot pass
        // with an agent that got across without walking it.
        sawRamp = sawRamp || std::abs(p.x) < 1.0f;
    }
    ASSERT_TRUE(Arrived(agent));
    EXPECT_TRUE(sawRamp);
    EXPECT_NEAR(agent.GetTransform().Position().y, 1.0f, 0.2f) << "it ends on the high floor";
}

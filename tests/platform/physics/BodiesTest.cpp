// Rigid bodies, the character controller and ray casts, driven step by step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsFixture.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/render/ShapeRenderer.hpp"

namespace Brackwell::Platform::Testing {
namespace {

constexpr float Dt = 0.02f;

TEST_F(PhysicsTest, ABodyIntegratesForcesGravityAndDragInThatOrder) {
    GameObject& o = Spawn("Body", {0, 10, 0});
    auto& body = o.AddComponent<Rigidbody>();
    body.SetMass(2);
    body.SetDrag(0.5f);
    body.AddForce({4, 0, 0});                           // 2 m/s2 over the step
    body.AddForce({0, 0, 1}, ForceMode::Acceleration);  // 1 m/s2 whatever the mass
    World().Step(Dt);
    // Drag divides the velocity after forces and gravity are added, so it scales both: 1 / 1.01 is
    // about 0.990, and x becomes 0.04 * 0.990 = 0.0396.
    const float damp = 1.0f / (1.0f + 0.5f * Dt);
    const Vector3 v = Vector3(2 * Dt, -9.81f * Dt, 1 * Dt) * damp;
    EXPECT_NEAR(body.Velocity().x, v.x, 1e-6f);
    EXPECT_NEAR(body.Velocity().y, v.y, 1e-6f);
    EXPECT_NEAR(body.Velocity().z, v.z, 1e-6f);
    // The position advances by the new, damped velocity, not the one from before the step: y drops
    // by 0.1943 * 0.02, about 0.0039.
    const Vector3 p = o.GetTransform().Position();
    EXPECT_NEAR(p.x, v.x * Dt, 1e-6f);
    EXPECT_NEAR(p.y, 10 + v.y * Dt, 1e-5f);
    // The forces were for one step only.
    World().Step(Dt);
    // Only drag acts on x now: 0.0396 * 0.990 = 0.0392. A force kept from the first step would add
    // another 0.04.
    EXPECT_NEAR(body.Velocity().x, v.x * damp, 1e-6f);
}

TEST_F(PhysicsTest, ForceModesTable) {
    struct Case {
        const char* Name;
        ForceMode Mode;
        float Velocity; // after one step, mass 2, no gravity or drag
    };
    // The same push of 4 gives 0.04, 0.08, 2 and 4: mass divides force and impulse, the step
    // length scales force and acceleration.
    const Case cases[] = {
        {"force", ForceMode::Force, 4.0f / 2 * Dt},
        {"acceleration", ForceMode::Acceleration, 4.0f * Dt},
        {"impulse", ForceMode::Impulse, 4.0f / 2},
        {"velocity change", ForceMode::VelocityChange, 4.0f},
    };
    // Bodies of earlier cases stay in the world and drift on, but they have no colliders to touch
    // later ones with.
    for (const Case& c : cases) {
        GameObject& o = Spawn(c.Name, {0, 0, 0});
        auto& body = o.AddComponent<Rigidbody>();
        body.SetMass(2);
        body.SetUseGravity(false);
        body.AddForce({4, 0, 0}, c.Mode);
        World().Step(Dt);
        EXPECT_NEAR(body.Velocity().x, c.Velocity, 1e-6f) << c.Name;
        EXPECT_NEAR(o.GetTransform().Position().x, c.Velocity * Dt, 1e-6f) << c.Name;
    }
    EXPECT_THROW(Spawn("Bad", {}).AddComponent<Rigidbody>().SetMass(0), ArgumentOutOfRange);
}

TEST_F(PhysicsTest, KinematicBodiesAndBodiesUnderAControllerStayPut) {
    GameObject& kinematic = Spawn("Kinematic", {0, 5, 0});
    kinematic.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& player = Spawn("Player", {10, 5, 0});
    auto& controller = player.AddComponent<CharacterController>();
    GameObject& carried = Spawn("Carried", {10, 6, 0}, &player);
    // Not kinematic and under gravity by default, so only the controller on its parent can be
    // holding it.
    carried.AddComponent<Rigidbody>();
    World().Step(Dt);
    EXPECT_EQ(kinematic.GetTransform().Position(), Vector3(0, 5, 0));
    EXPECT_EQ(carried.GetTransform().Position(), Vector3(10, 6, 0));
    controller.SetEnabled(false);
    World().Step(Dt);
    EXPECT_LT(carried.GetTransform().Position().y, 6.0f) << "a disabled controller no longer holds it";
}

TEST_F(PhysicsTest, AFallingBoatFindsTheZoneOnItsOwn) {
    Zone("Pier", {0, 0, 0}, {4, 1, 4});
    GameObject& boat = Spawn("Boat", {0, 2, 0});
    boat.AddComponent<Rigidbody>();
    boat.AddComponent<BoxCollider>(Vector3(1.0f));
    boat.AddComponent<ReportLog>(&journal);
    int steps = 0;
    while (journal.empty() && steps < 100) {
        // The cap of 100 steps turns a missed zone into a failed expectation instead of an endless
        // loop.
        engine.PhysicsStep();
        ++steps;
    }
    EXPECT_THAT(journal, ::testing::ElementsAre("Pier.Enter(Boat)", "Boat.Enter(Pier)"));
    // The boat's underside starts at 1.5 and the zone's top is at 0.5, so it has to fall one unit
    // before anything is reported.
    EXPECT_GT(steps, 5);
}

// Adds a floor with its top at y = 0, a thin wall whose near face is at x = 4.95, and a player
// between them that has a controller but no receiver.
class ControllerTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The base goes first because it loads the scene these objects are spawned in.
        PhysicsTest::SetUp();
        floor = &Spawn("Floor", {0, -0.5f, 0});
        floor->AddComponent<BoxCollider>(Vector3(100, 1, 100));
        wall = &Spawn("Wall", {5, 1, 0});
        wall->AddComponent<BoxCollider>(Vector3(0.1f, 4, 100));
        player = &Spawn("Player", {0, 0, 0});
        controller = &player->AddComponent<CharacterController>();
        // Puts the transform at the capsule's foot, so Feet().y is near 0 when the player stands
        // on the floor.
        controller->SetCenter({0, 1, 0});
    }
    Vector3 Feet() const { return player->GetTransform().Position(); }

    GameObject* floor = nullptr;
    GameObject* wall = nullptr;
    GameObject* player = nullptr;
    CharacterController* controller = nullptr;
};

TEST_F(ControllerTest, GravityMovesStopOnTheFloorAndGround) {
    player->GetTransform().SetPosition({0, 3, 0});
    controller->Move({0, -1, 0});
    EXPECT_FALSE(controller->IsGrounded());
    EXPECT_NEAR(Feet().y, 2, 1e-5f);
    // Asks for y = -3 from y = 2; the floor cuts the move short at 0.
    controller->Move({0, -5, 0});
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(Feet().y, 0, 1e-3f) << "the capsule rests on the floor's top";
    controller->Move({1, 0, 0});
    EXPECT_TRUE(controller->IsGrounded()) << "walking on the floor keeps contact";
    controller->Move({0, 2, 0});
    EXPECT_FALSE(controller->IsGrounded());
}

TEST_F(ControllerTest, AWallStopsAndSlidesTheMove) {
    // Diagonal into the wall: x stops at the wall, z carries on.
    controller->Move({10, 0, 3});
    // Wall face at 4.95 minus the capsule's radius of 0.5 gives 4.45.
    EXPECT_NEAR(Feet().x, 5 - 0.05f - 0.5f, 1e-3f);
    EXPECT_NEAR(Feet().z, 3, 1e-3f);
    EXPECT_NEAR(Feet().y, 0, 1e-3f);
}

TEST_F(ControllerTest, TriggersAndMovingCollidersDoNotBlock) {
    Spawn("Zone", {2, 1, 0}).AddComponent<BoxCollider>(Vector3(1, 4, 4)).SetIsTrigger(true);
    GameObject& crate = Spawn("Crate", {3, 1, 0});
    // The crate is solid, so the rigid body alone is what makes the controller pass through it.
    crate.AddComponent<Rigidbody>().SetIsKinematic(true);
    crate.AddComponent<BoxCollider>(Vector3(1, 4, 4));
    controller->Move({4, 0, 0});
    EXPECT_NEAR(Feet().x, 4, 1e-3f);
}

TEST_F(ControllerTest, EveryMoveStartsFromTheTransform) {
    controller->Move({1, 0, 0});
    player->GetTransform().SetPosition({-20, 0, 0}); // teleport
    controller->Move({1, 0, 0});
    // A controller that kept its own position would ignore the teleport and end at 2.
    EXPECT_NEAR(Feet().x, -19, 1e-3f);
    // Raising the centre lifts the capsule off the floor.
    controller->SetCenter({0, 11, 0});
    controller->Move({0, -1, 0});
    EXPECT_NEAR(Feet().y, -1, 1e-3f);
    EXPECT_FALSE(controller->IsGrounded());
}

TEST_F(ControllerTest, ADisabledControllerNeitherMovesNorCollides) {
    controller->SetEnabled(false);
    controller->Move({1, 0, 0});
    EXPECT_EQ(Feet(), Vector3(0, 0, 0));
    Zone("Zone", {0, 1, 0});
    Step();
    EXPECT_THAT(journal, ::testing::IsEmpty());
    controller->SetEnabled(true);
    Step();
    // The player has no receiver, so only the zone's side is journaled.
    EXPECT_THAT(journal, ::testing::ElementsAre("Zone.Enter(Player)"));
}

TEST_F(PhysicsTest, RaycastsReturnHitsNearestFirst) {
    // Created before the nearer box, so creation order cannot pass for distance order.
    Spawn("Far", {0, 0, 10}).AddComponent<SphereCollider>(1.0f);
    Spawn("Near", {0, 0, 5}).AddComponent<BoxCollider>(Vector3(2.0f));
    Spawn("Trigger", {0, 0, 2}).AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
    Spawn("Aside", {3, 0, 7}).AddComponent<CapsuleCollider>();
    auto& off = Spawn("Off", {0, 0, 7}).AddComponent<SphereCollider>(0.5f);
    off.SetEnabled(false);
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.HitCollider->GetGameObject().Name());
        return out;
    };
    // The direction has length 2, yet the distance is 4, the box's near face at 5 - 1: distances
    // are in world units, not multiples of the direction.
    auto hits = World().Raycast({0, 0, 0}, {0, 0, 2}, 100);
    EXPECT_THAT(names(hits), ::testing::ElementsAre("Near", "Far"));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].Distance, 4, 1e-4f);
    EXPECT_NEAR(hits[0].Point.z, 4, 1e-4f);
    EXPECT_NEAR(hits[0].Normal.z, -1, 1e-4f);
    EXPECT_THAT(names(World().Raycast({0, 0, 0}, {0, 0, 1}, 100, true)),
                ::testing::ElementsAre("Trigger", "Near", "Far"));
    // The far sphere's surface begins at 9, just past this reach.
    EXPECT_THAT(names(World().Raycast({0, 0, 0}, {0, 0, 1}, 8.5f)), ::testing::ElementsAre("Near"));
    EXPECT_TRUE(World().Raycast({0, 0, 0}, {0, 0, 0}, 100).empty()) << "no direction, no ray";
}

TEST_F(PhysicsTest, CollidersFollowTheWorldTransformWithScale) {
    GameObject& parent = Spawn("Parent", {10, 0, 0});
    parent.GetTransform().SetLocalScale(Vector3(2.0f));
    GameObject& child = Spawn("Child", {10, 0, 0}, &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    auto& sphere = child.AddComponent<SphereCollider>(0.5f);
    sphere.SetCenter({0, 1, 0});
    const WorldShape s = sphere.ComputeWorldShape();
    // The parent's scale of 2 applies to the child's offset and the collider's centre: x = 10 + 2
    // * 1, y = 2 * 1.
    EXPECT_NEAR(glm::distance(s.Center, Vector3(12, 2, 0)), 0, 1e-5f);
    EXPECT_NEAR(s.Radius, 1, 1e-6f);
    auto& capsule = child.AddComponent<CapsuleCollider>(0.5f, 3.0f);
    // A quarter turn about z lays the capsule's upright axis along x.
    child.GetTransform().SetLocalEulerAngles({0, 0, 90});
    const WorldShape c = capsule.ComputeWorldShape();
    // Lying along x now: 3 long, scaled by 2, minus the end spheres.
    EXPECT_NEAR(std::abs(c.SegmentB.x - c.SegmentA.x), 6 - 2, 1e-4f);
    EXPECT_NEAR(c.Radius, 1, 1e-6f);
}

TEST_F(PhysicsTest, ABoxAddedAtRunTimeTakesTheMeshBounds) {
    GameObject& water = Spawn("Water", {0, 0, 0});
    auto& mesh = water.AddComponent<ShapeRenderer>(RenderShape::Capsule);
    mesh.SetMeshScale({4, 1, 2});
    mesh.SetMeshOffset({0, 1, 0});
    auto& box = water.AddComponent<BoxCollider>();
    // The capsule mesh is 1 by 2 by 1 before scaling, so a scale of (4, 1, 2) gives (4, 2, 2).
    EXPECT_EQ(box.Size(), Vector3(4, 2, 2));
    EXPECT_EQ(box.Center(), Vector3(0, 1, 0));
    GameObject& sized = Spawn("Sized", {0, 0, 0});
    sized.AddComponent<ShapeRenderer>(RenderShape::Box);
    EXPECT_EQ(sized.AddComponent<BoxCollider>(Vector3(3.0f)).Size(), Vector3(3.0f)) << "a set size is kept";
}

} // namespace
} // namespace Brackwell::Platform::Testing

// The boat's steering maths on tables of inputs: the direction the joystick
// asks for under a turned camera, and the force that brings the boat's
// velocity toward its top speed along its bow; then the boat steered by a
// held joystick over physics steps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "shell/input/IMotionInput.hpp"
#include "shell/input/MotionInputRegistry.hpp"
#include "tests/world/CharacterDoubles.hpp"
#include "world/boat/WeaponMotion.hpp"

namespace {

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Boat::WeaponMotion;

// Tests the steering first as pure functions on plain numbers and then as a boat moving in an
// engine, with vectors compared axis by axis within a tolerance. In the engine the two parts meet:
// the joystick value and the camera yaw give a direction, the bow turns to it, and the force
// drives the boat along the bow. The fixture wires the boat, joystick, camera and registry, and
// the tests advance physics steps. Motion must be switched on and no input block may be held
// before a step moves the boat.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The yaw turns the input around the vertical axis: at 90 degrees, up (0, 1) becomes +x and right
// (1, 0) becomes -z. The length is dropped, so half a push gives the same direction as a full one.
// Below a length of about 0.001 a zero vector is expected, as normalising an input at rest would
// divide by zero.
TEST(WeaponMotionMathsTest, TheSteerDirectionIsTheUnitInputTurnedByTheCameraYaw) {
    struct Case {
        const char* Name;
        Vector2 Input;
        float Yaw;
        Vector3 Direction;
    };
    // Each part of a unit vector at 45 degrees, about 0.7071, since h * h + h * h = 1.
    const float h = std::sqrt(0.5f);
    for (const Case& c : {
             Case{"up, camera along z", {0, 1}, 0, {0, 0, 1}},
             Case{"right, camera along z", {1, 0}, 0, {1, 0, 0}},
             Case{"half up: still a unit direction", {0, 0.5f}, 0, {0, 0, 1}},
             Case{"diagonal", {1, 1}, 0, {h, 0, h}},
             Case{"up, camera turned 90", {0, 1}, 90, {1, 0, 0}},
             Case{"right, camera turned 90", {1, 0}, 90, {0, 0, -1}},
             Case{"down, camera turned 180", {0, -1}, 180, {0, 0, 1}},
             Case{"just above the dead zone", {0.0011f, 0}, 0, {1, 0, 0}},
             Case{"inside the dead zone: no direction", {0.0009f, 0}, 0, {0, 0, 0}},
             Case{"rest", {0, 0}, 45, {0, 0, 0}},
         }) {
        ExpectNear(WeaponMotion::SteerDirection(c.Input, c.Yaw), c.Direction, 1e-5f, c.Name);
    }
}

// The expected values follow one rule: (target length + 0.2 x drag - speed along the target) x
// force, pointed along the target, with the force held within plus or minus mass / step. With drag
// 1.5 that is (10 + 0.3) x 20 = 206; at speed 12 without drag it is (10 - 12) x 20 = -40. For mass
// 1 and step 0.02 the limit is 50, so a force of 80 gives 500.
TEST(WeaponMotionMathsTest, TheForceLeadsTheVelocityTowardTheTarget) {
    struct Case {
        const char* Name;
        Vector3 BodyVelocity;
        float Mass;
        float Drag;
        float Dt;
        Vector3 Target;
        float Force;
        Vector3 Expected;
    };
    for (const Case& c : {
             Case{"at rest: the target times the force", {0, 0, 0}, 1, 0, 0.02f, {0, 0, 10}, 20, {0, 0, 200}},
             Case{"drag lengthens the target by 0.2 x drag", {0, 0, 0}, 1, 1.5f, 0.02f, {0, 0, 10}, 20, {0, 0, 206}},
             Case{"the force is clamped to mass / step", {0, 0, 0}, 1, 0, 0.02f, {0, 0, 10}, 80, {0, 0, 500}},
             Case{"a negative force is clamped too", {0, 0, 0}, 2, 0, 0.1f, {0, 0, 1}, -50, {0, 0, -20}},
             Case{"a heavier boat takes more force", {0, 0, 0}, 4, 0, 0.02f, {0, 0, 10}, 80, {0, 0, 800}},
             Case{"moving along the target: only the missing speed pushes", {0, 0, 4}, 1, 0, 0.02f, {0, 0, 10}, 20, {0, 0, 120}},
             Case{"at the target speed: no push", {0, 0, 10}, 1, 0, 0.02f, {0, 0, 10}, 20, {0, 0, 0}},
             Case{"faster than the target: held back", {0, 0, 12}, 1, 0, 0.02f, {0, 0, 10}, 20, {0, 0, -40}},
             Case{"moving across the target: the along part is zero, the target pushes whole",
                  {3, 0, 0}, 1, 0, 0.02f, {0, 0, 10}, 20, {0, 0, 200}},
             Case{"moving backwards: pushed harder", {0, 0, -5}, 1, 0, 0.02f, {0, 0, 10}, 10, {0, 0, 150}},
             Case{"no force: nothing", {0, 0, 3}, 1, 0, 0.02f, {0, 0, 10}, 0, {0, 0, 0}},
             Case{"no target: nothing", {0, 0, 3}, 1, 0, 0.02f, {0, 0, 0}, 20, {0, 0, 0}},
         }) {
        ExpectNear(WeaponMotion::ForceToReachVelocity(c.BodyVelocity, c.Mass, c.Drag, c.Dt, c.Target, c.Force), c.Expected,
                   1e-3f, c.Name);
    }
}

class Joystick : public ComponentBase<Joystick>, public Brackwell::Dockmere::Input::IMotionInput {
public:
    Vector2 InputValue() const override { return Value; }
    Vector2 Value{0.0f};
};

class WeaponMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        camera = &engine.CreateObject("Camera");
        joystick = &engine.CreateObject("Joystick").AddComponent<Joystick>();
        registry = std::make_shared<Brackwell::Dockmere::Input::MotionInputRegistry>(
            std::vector<Handle<Brackwell::Dockmere::Input::IMotionInput>>{Handle<Brackwell::Dockmere::Input::IMotionInput>(joystick)});
        boat = &engine.CreateObject("Boat");
        body = &boat->AddComponent<Rigidbody>();
        // With gravity on, the boat would fall and the checks that expect y = 0 would fail.
        body->SetUseGravity(false);
        body->SetDrag(1.5f);
        motion = &boat->AddComponent<WeaponMotion>();
        SetField(*motion, "BoatRigidbody", Handle<Rigidbody>(body));
        SetField(*motion, "SteerPower", 4.0f);
        SetField(*motion, "MaxSpeed", 6.0f);
        motion->Construct(registry, std::make_shared<CharacterTests::ObjectCamera>(*camera));
        // A frame of no length after the wiring, so first-frame work finds the fields set and the
        // services handed in.
        engine.Step(0.0);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.PhysicsStep();
    }
    // The rotation keeps the length of the local z axis, so this is a unit vector and its dot
    // product with another one is the cosine of the angle between them.
    Vector3 Bow() const { return boat->GetTransform().Rotation() * Vector3(0, 0, 1); }

    Engine engine;
    GameObject* camera = nullptr;
    Joystick* joystick = nullptr;
    std::shared_ptr<Brackwell::Dockmere::Input::MotionInputRegistry> registry;
    GameObject* boat = nullptr;
    Rigidbody* body = nullptr;
    WeaponMotion* motion = nullptr;
};

TEST_F(WeaponMotionTest, TheBoatStaysUntilThePlayerIsAboardAndWhileInputIsBlocked) {
    joystick->Value = {0, 1};
    Steps(25);
    ExpectNear(boat->GetTransform().Position(), {0, 0, 0}, 1e-5f, "motion is off until the player boards");
    motion->SetMotionEnabled(true);
    Disposable block = registry->CreateBlock();
    Steps(25);
    ExpectNear(boat->GetTransform().Position(), {0, 0, 0}, 1e-5f, "a motion-input block holds the boat");
    block.Dispose();
    Steps(25);
    // The same 25 steps now carry the boat more than a unit, which shows that the two still phases
    // were held back and not just too short.
    EXPECT_GT(boat->GetTransform().Position().z, 1.0f) << "held forward, the boat sails forward";
}

TEST_F(WeaponMotionTest, AHeldJoystickTurnsTheBowTowardItAndTheSpeedSettlesAtTheTop) {
    motion->SetMotionEnabled(true);
    joystick->Value = {1, 0};
    Steps(150);
    // Starting from +z the bow has to turn by 90 degrees; a cosine above 0.99 leaves less than
    // about 8.2 degrees to go.
    EXPECT_GT(glm::dot(Bow(), Vector3(1, 0, 0)), 0.99f) << "the bow has turned to the right";
    // Pushed toward 6 + 0.2 x drag and slowed by the drag each step, the
    // speed settles a little below the top speed.
    EXPECT_GT(glm::length(body->Velocity()), 5.5f);
    // With drag 1.5 the speed pushed for is 6 + 0.2 x 1.5 = 6.3, which is the upper bound here.
    EXPECT_LT(glm::length(body->Velocity()), 6.3f);
    EXPECT_GT(boat->GetTransform().Position().x, 5.0f);

    joystick->Value = {0, 0};
    // Taken while the boat still glides, so the heading is checked over the whole slowing down.
    const Vector3 before = Bow();
    Steps(100);
    ExpectNear(Bow(), before, 1e-5f, "at rest the boat keeps its heading");
    EXPECT_LT(glm::length(body->Velocity()), 1.0f) << "and drifts to a stop";
}

} // namespace

// The player's movement on a small harbour: a floor whose walkable mesh ends
// at x = ±5 while the solid floor goes on, a camera the test turns, and a
// joystick the test holds. Each step is one physics step of 0.02 s.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Scene.hpp"
#include "platform/navigation/NavMeshSource.hpp"
#include "platform/navigation/NavMeshSurface.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "shell/effects/Vfx.hpp"
#include "shell/effects/VfxPlaylist.hpp"
#include "shell/effects/VfxPool.hpp"
#include "shell/effects/VfxService.hpp"
#include "shell/input/MotionInputRegistry.hpp"
#include "shell/settings/GameplayUpgradesConfig.hpp"
#include "tests/world/CharacterDoubles.hpp"
#include "world/characters/Character.hpp"
#include "world/characters/CharacterView.hpp"
#include "world/player/PlayerCharacterMarker.hpp"
#include "world/player/PlayerConsumableStackView.hpp"
#include "world/player/PlayerMotion.hpp"
#include "world/player/PlayerMoveSpeedProvider.hpp"
#include "world/player/PlayerProductReceivePermission.hpp"
#include "world/stacking/ItemStackFlyPushAnimation.hpp"

namespace CharacterTests {
namespace {

using Configs::GameplayUpgradeKind;
using Configs::GameplayUpgradesConfig;
using Configs::NumberUpgradeConfig;
using Gameplay::Player::PlayerMotion;

// Puts a real character controller, navigation mesh and motion component together and moves them
// by explicit physics steps, so distances can be worked out from speed and step count. The
// joystick holds a value until a test changes it, the registry passes it on or blocks it, and the
// motion combines it with the camera's yaw and the speed for the current upgrade level. Tests
// change those inputs, step the engine and read back position, facing and recorded animation
// flags. The last tests add a product stack to the same player and check how the carried pile
// reacts to the movement.
class Joystick : public ComponentBase<Joystick>, public Input::IMotionInput {
public:
    Vector2 InputValue() const override { return Value; }
    // Stays as set across steps, so a test that wants the player to stop must write zero here
    // itself.
    Vector2 Value{0.0f};
};

// Speeds 2 and 4 (level 0 and 1); capacities 3 and 5.9.
std::shared_ptr<GameplayUpgradesConfig> Tables() {
    // The fractional 5.9 tells truncation from rounding: a capacity of 5 against 6.
    return std::make_shared<GameplayUpgradesConfig>(std::vector<GameplayUpgradesConfig::Entry>{
        {GameplayUpgradeKind::PlayerMoveSpeed, {NumberUpgradeConfig(2.0f, 0), NumberUpgradeConfig(4.0f, 100)}},
        {GameplayUpgradeKind::PlayerStackCapacity, {NumberUpgradeConfig(3.0f, 0), NumberUpgradeConfig(5.9f, 100)}}});
}

class PlayerMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        // Distances in the tests are computed from this value, so they follow the engine's own
        // step length.
        dt = engine.GetTime().FixedDeltaTime();

        GameObject& ground = engine.CreateObject("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>(Vector3(200, 1, 200));
        GameObject& level = engine.CreateObject("Level");
        auto& surface = level.AddComponent<NavMeshSurface>();
        GameObject& walkable = engine.CreateObject("Walkable", &level);
        // 10 wide and 40 deep around the origin gives the borders x = ±5 and z = ±20. The solid
        // floor reaches ±100 in both directions.
        walkable.AddComponent<NavMeshSource>(Vector3(0.0f), Vector3(10, 0.2f, 40), true);
        walkable.GetTransform().SetPosition({0, -0.1f, 0});
        // Built only after the source has been moved down by 0.1, half its 0.2 height, which puts
        // the walkable top level with the floor at y = 0.
        surface.BuildNavMesh();
        ASSERT_TRUE(surface.IsBuilt());

        camera = &engine.CreateObject("Camera");
        joystick = &engine.CreateObject("Joystick").AddComponent<Joystick>();
        registry = std::make_shared<Input::MotionInputRegistry>(
            std::vector<Handle<Input::IMotionInput>>{Handle<Input::IMotionInput>(joystick)});

        player = &engine.CreateObject("Player");
        // The player stays inactive while its components are added and wired, and is switched on
        // once their references are in place.
        player->SetActive(false);
        controller = &player->AddComponent<CharacterController>();
        // Half of the height 1.8, so the capsule's lower end is at the object's own position. That
        // is what lets Feet return the transform's position.
        controller->SetCenter({0, 0.9f, 0});
        controller->SetRadius(0.3f);
        controller->SetHeight(1.8f);
        speed = &player->AddComponent<Gameplay::Player::PlayerMoveSpeedProvider>();
        // The provider shares the fixture's levels object, so a later levels->Set reaches it
        // without another Construct.
        speed->Construct(levels, Tables());
        auto& character = player->AddComponent<Gameplay::Characters::Character>();
        SetField(character, "MoveSpeedProvider", Handle<Gameplay::Characters::MoveSpeedProviderBase>(speed));
        animations = &player->AddComponent<RecordingAnimations>();
        auto& view = player->AddComponent<Gameplay::Characters::CharacterView>();
        SetField(view, "Animations", Handle<Gameplay::Characters::CharacterAnimationsBase>(animations));
        motion = &player->AddComponent<PlayerMotion>();
        SetField(*motion, "CharacterController", Handle<CharacterController>(controller));
        SetField(*motion, "Character", Handle<Gameplay::Characters::CharacterBase>(&character));
        SetField(*motion, "View", Handle<Gameplay::Characters::CharacterView>(view));
        motion->Construct(registry, std::make_shared<ObjectCamera>(*camera));
        marker = &player->AddComponent<Gameplay::Player::PlayerCharacterMarker>();
        SetField(*marker, "Motion", Handle<PlayerMotion>(motion));
        SetField(*marker, "Character", Handle<Gameplay::Characters::CharacterBase>(&character));
        player->SetActive(true);
        engine.Step(0.0);  // starts the components: fixed steps reach started ones only
        Settle();
    }

    // Lets the player land where it stands.
    void Settle() {
        // Five steps are 0.1 s. A joystick that is held keeps moving the player during them.
        for (int i = 0; i < 5; ++i) engine.PhysicsStep();
    }
    // Read the starting position after this call, not from the argument: with a held joystick the
    // player may already have walked up to 0.2 units at speed 2.
    void Place(const Vector3& at) {
        player->GetTransform().SetPosition(at);
        Settle();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.PhysicsStep();
    }
    Vector3 Feet() const { return player->GetTransform().Position(); }
    // The player's local forward axis is +z, so an unturned player gives (0, 0, 1).
    Vector3 Facing() const { return player->GetTransform().Rotation() * Vector3(0, 0, 1); }

    // Declared first and so destroyed last: the raw pointers below refer to objects made through
    // it and don't own them.
    Engine engine;
    float dt = 0;
    GameObject* camera = nullptr;
    Joystick* joystick = nullptr;
    std::shared_ptr<Input::MotionInputRegistry> registry;
    // Shared by the speed provider and the receive permission, so one Set call changes what both
    // of them read.
    std::shared_ptr<MemoryLevels> levels = std::make_shared<MemoryLevels>();
    GameObject* player = nullptr;
    CharacterController* controller = nullptr;
    Gameplay::Player::PlayerMoveSpeedProvider* speed = nullptr;
    RecordingAnimations* animations = nullptr;
    PlayerMotion* motion = nullptr;
    Gameplay::Player::PlayerCharacterMarker* marker = nullptr;
};

// Checks each axis on its own with non-fatal checks, so one failure still reports the others. The
// text names the case, since the reported line is in this helper.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(PlayerMotionTest, TheInputIsTurnedByTheCameraYawAndScaledByItsDeflection) {
    struct Case {
        const char* Name;
        Vector3 CameraEuler;
        Vector2 Input;
        Vector3 Velocity;  // world units per second
    };
    // The 30 degree pitch in most cases must neither slow the player nor tip the direction out of
    // the ground plane. With yaw 90 the camera's right is -z, so input (1, 0) gives (0, 0, -2).
    // The last case has input (0.15, 0.2), which times speed 2 is (0.3, 0, 0.4).
    for (const Case& c : {
             Case{"up, camera looking along z", {30, 0, 0}, {0, 1}, {0, 0, 2}},
             Case{"up, camera turned 90 degrees: along the camera's forward", {30, 90, 0}, {0, 1}, {2, 0, 0}},
             Case{"right, camera turned 90 degrees", {30, 90, 0}, {1, 0}, {0, 0, -2}},
             Case{"up, camera turned around", {0, 180, 0}, {0, 1}, {0, 0, -2}},
             Case{"half deflection: half the speed", {30, 0, 0}, {0.5f, 0}, {1, 0, 0}},
             Case{"a quarter deflection on a diagonal", {30, 0, 0}, {0.25f * 0.6f, 0.25f * 0.8f}, {0.3f, 0, 0.4f}},
         }) {
        // Done while the joystick is still at zero, so settling doesn't walk the player away from
        // the origin.
        Place({0, 0, 0});
        camera->GetTransform().SetRotation(Math::Euler(c.CameraEuler));
        joystick->Value = c.Input;
        const Vector3 from = Feet();
        // 50 steps of 0.02 s are one second, so the distance walked equals the velocity in the
        // table. At most 2 units are covered, well inside the border at 5.
        Steps(50);
        ExpectNear(Feet() - from, c.Velocity * (50 * dt), 0.02f, c.Name);
        ExpectNear(Facing(), glm::normalize(c.Velocity), 1e-3f, std::string(c.Name) + ": faces where it walks");
        // The direction has length 1 even at partial deflection; only the speed is scaled by how
        // far the stick is pushed.
        ExpectNear(motion->GetMoveDirection(), glm::normalize(c.Velocity), 1e-4f, c.Name);
        // Released for the next case, whose Place would otherwise walk during its settling steps.
        joystick->Value = {0, 0};
    }
}

TEST_F(PlayerMotionTest, ASpeedRaiseAppliesAtTheNextStepAndALevelAboveTheTableReadsItsTop) {
    joystick->Value = {0, 1};
    // The player is already walking at speed 2 before the raise, so the next step measures a
    // change of speed and not a start from rest.
    Steps(10);
    float z = Feet().z;
    levels->Set(GameplayUpgradeKind::PlayerMoveSpeed, 1);
    // One step at speed 4 covers 0.08 units, against 0.04 at speed 2. The tolerance of 0.0001
    // leaves no room for a gradual speed-up.
    engine.PhysicsStep();
    EXPECT_NEAR(Feet().z - z, 4.0f * dt, 1e-4f) << "the raised speed, from the very next step";

    // The table has the entries 0 and 1, so level 7 is read as 1.
    levels->Set(GameplayUpgradeKind::PlayerMoveSpeed, 7);
    z = Feet().z;
    engine.PhysicsStep();
    EXPECT_NEAR(Feet().z - z, 4.0f * dt, 1e-4f) << "a saved level past the table's top walks at the top speed";
    EXPECT_EQ(speed->GetMoveSpeed(), 4.0f);
    // Read directly from the provider without a step, since the level is looked up when it is
    // asked for: -2 becomes entry 0.
    levels->Set(GameplayUpgradeKind::PlayerMoveSpeed, -2);
    EXPECT_EQ(speed->GetMoveSpeed(), 2.0f) << "a negative level reads the start entry";
}

TEST_F(PlayerMotionTest, WalkingIntoTheMeshBorderSlidesAlongItAndOffTheMeshTheMoveIsDropped) {
    Place({3, 0, 0});
    // The input has length 1, so the speeds are 1.6 along x and 1.2 along z. The 2 units to the
    // border take 1.25 s of the 2 s walked, and the rest of the time goes into sliding.
    joystick->Value = {0.8f, 0.6f};  // full deflection, mostly toward the border at x = 5
    Steps(100);                      // 4 units along x and 2.4 along z unclamped from x = 3
    EXPECT_LE(Feet().x, 5.0f + 1e-3f) << "never off the walkable mesh";
    EXPECT_GT(Feet().x, 4.0f) << "it went right up to the border";
    // 0.6 * 2 * 100 * 0.02 = 2.4 units. Losing the blocked x part must not slow the z part.
    EXPECT_NEAR(Feet().z, 0.6f * 2 * 100 * dt, 0.1f) << "it kept sliding along the border at the input's z speed";
    EXPECT_TRUE(marker->ShouldMove()) << "pressed against the border it still wants to move";
    // Both flags stay true although the x part of the move is cut off at the border.
    EXPECT_TRUE(motion->IsMoving().Value());

    // 25 units beyond the mesh border but still on the floor, so the player stands there and only
    // the missing mesh can hold it back.
    Place({30, 0, 0});  // solid floor, no walkable mesh near
    const Vector3 from = Feet();
    Steps(20);
    EXPECT_NEAR(Feet().x, from.x, 1e-4f);
    EXPECT_NEAR(Feet().z, from.z, 1e-4f) << "no border point found: it stays put";
    ExpectNear(Facing(), glm::normalize(Vector3(0.8f, 0, 0.6f)), 1e-3f, "it still turns toward the input");
}

TEST_F(PlayerMotionTest, GravityGrowsWhileAirborneAndIsResetOnTheGround) {
    const float g = PhysicsWorld::Of(engine).Gravity().y;
    // The later checks expect a downward, negative velocity, so the test stops here if gravity
    // pointed elsewhere.
    ASSERT_LT(g, 0.0f);
    EXPECT_EQ(motion->GravitationalVelocity(), 0.0f) << "standing on the ground";
    EXPECT_NEAR(Feet().y, 0.0f, 1e-3f);

    // Set directly and not through Place, whose settling steps would already use up part of the
    // fall.
    player->GetTransform().SetPosition({0, 3, 0});
    engine.PhysicsStep();  // the controller still holds the contact of its last move
    const float first = motion->GravitationalVelocity();
    engine.PhysicsStep();
    // Every airborne step adds g * dt. With g = -10, for example, that would be -0.2 per step.
    // Measuring from the first reading makes the check independent of how the lift-off step
    // counted.
    EXPECT_FLOAT_EQ(motion->GravitationalVelocity(), first + g * dt);
    engine.PhysicsStep();
    EXPECT_FLOAT_EQ(motion->GravitationalVelocity(), first + 2 * g * dt) << "it falls faster each step";
    EXPECT_LT(Feet().y, 3.0f);

    // 200 steps are 4 s. With g = -10, falling 3 units would take about 0.8 s, so the player has
    // long landed and the reset is checked at rest.
    Steps(200);
    EXPECT_NEAR(Feet().y, 0.0f, 1e-3f) << "landed";
    EXPECT_EQ(motion->GravitationalVelocity(), 0.0f) << "the ground resets it every step";

    // Held in a local until the test ends, so the input stays blocked for all the steps below.
    auto block = registry->CreateBlock();
    player->GetTransform().SetPosition({0, 1, 0});
    // More than one step is needed, because the first after a jump in position may still count as
    // grounded.
    Steps(3);
    EXPECT_LT(motion->GravitationalVelocity(), 0.0f) << "an input block leaves gravity working";
    EXPECT_LT(Feet().y, 1.0f);
}

TEST_F(PlayerMotionTest, ReleasingTheJoystickKeepsTheFacingAndStopsTheRunning) {
    joystick->Value = {1, 0};
    Steps(5);
    EXPECT_TRUE(motion->IsMoving().Value());
    EXPECT_TRUE(animations->Running.back());
    joystick->Value = {0, 0};
    // One step lets the motion see the released stick. The position is taken after it, so the
    // following five steps must add nothing.
    engine.PhysicsStep();
    const Vector3 stoppedAt = Feet();
    Steps(5);
    ExpectNear(Feet(), stoppedAt, 1e-5f, "it stands still");
    // The move direction drops to zero on release, so the facing has to be kept from the last
    // non-zero input and not recomputed from it.
    ExpectNear(Facing(), {1, 0, 0}, 1e-4f, "it keeps facing its last direction");
    EXPECT_FALSE(motion->IsMoving().Value());
    EXPECT_FALSE(animations->Running.back());
    EXPECT_EQ(motion->GetMoveDirection(), Vector3(0.0f));
    EXPECT_FALSE(marker->ShouldMove());
}

TEST_F(PlayerMotionTest, SwitchedOffOrBlockedThePlayerDoesNotWalk) {
    joystick->Value = {0, 1};
    motion->SetMoveEnabled(false);
    // Counted after switching off, so a call made by the switch itself would not be mistaken for
    // one made by the later steps.
    const std::size_t runningCalls = animations->Running.size();
    // Two units up in the air, so that a gravity step would show as a change in y.
    player->GetTransform().SetPosition({0, 2, 0});
    Steps(10);
    ExpectNear(Feet(), {0, 2, 0}, 1e-5f, "switched off: no walking and no gravity");
    EXPECT_FALSE(motion->IsMoving().Value());
    EXPECT_EQ(animations->Running.size(), runningCalls) << "the running flag is left alone";
    // The marker goes by the input while IsMoving goes by the motion, so the two differ when the
    // motion is switched off.
    EXPECT_TRUE(marker->ShouldMove()) << "the joystick is still held";

    motion->SetMoveEnabled(true);
    Place({0, 0, 0});
    // Blocked only after the player has landed. The joystick is still held and walks it during
    // Place, which is why the start is read after the block.
    auto block = registry->CreateBlock();
    const Vector3 from = Feet();
    Steps(10);
    ExpectNear(Feet(), from, 1e-5f, "blocked: the input reads zero");
    EXPECT_FALSE(marker->ShouldMove());
    // Ended explicitly and not at the end of the scope, so the same test can see the held input
    // return.
    block.Dispose();
    Steps(10);
    // Ten steps at speed 2 cover 0.4 units; the bound of 0.3 leaves some slack.
    EXPECT_GT(Feet().z, from.z + 0.3f) << "the input comes back with the last block";
}

TEST_F(PlayerMotionTest, TheStackCapacityIsTheTruncatedUpgradeValue) {
    ProductStackRig rig(engine, *player);
    auto& permission = player->AddComponent<Gameplay::Player::PlayerProductReceivePermission>();
    SetField(permission, "ProductsStack", Handle<ItemsStacking::ProductsStack>(rig.stack));
    // Gets its own copy of the tables but the fixture's levels object, so the Set calls below take
    // effect on the next query.
    permission.Construct(levels, Tables());
    EXPECT_EQ(permission.GetStackCapacity(), 3);
    levels->Set(GameplayUpgradeKind::PlayerStackCapacity, 1);
    EXPECT_EQ(permission.GetStackCapacity(), 5) << "5.9 carries 5";
    rig.Push(4);
    EXPECT_TRUE(permission.CanReceiveProduct(rig.crate)) << "4 of 5";
    // The fifth item fills the pile. Receiving needs a count below the capacity, so being equal to
    // it already refuses.
    rig.Push();
    EXPECT_FALSE(permission.CanReceiveProduct(rig.crate)) << "5 of 5";
    // Level 12 is read as entry 1, whose 5.9 again gives 5.
    levels->Set(GameplayUpgradeKind::PlayerStackCapacity, 12);
    EXPECT_EQ(permission.GetStackCapacity(), 5) << "a saved level above the table's top reads the top entry";
}

TEST_F(PlayerMotionTest, TheCarriedPileTiltsWhileWalkingAndSpringsBackWhenThePlayerStops) {
    ProductStackRig rig(engine, *player);
    rig.Push(3);
    auto& sway = player->AddComponent<Gameplay::Player::PlayerConsumableStackView>();
    SetField(sway, "Motion", Handle<PlayerMotion>(motion));
    SetField(sway, "Stack", Handle<ItemsStacking::ProductsStack>(rig.stack));
    SetField(sway, "Shape", Handle<ItemsStacking::ItemsStackShape>(player->GetComponent<ItemsStacking::BoxItemsStackShape>()));
    SetField(sway, "Animation",
             Handle<ItemsStacking::ItemStackPushAnimation>(player->GetComponent<ItemsStacking::ItemStackPushStubAnimation>()));
    // 10 degrees about z for each slot index, which gives 0, 10 and 20 for the three items.
    SetField(sway, "RotationIn", Vector3(0, 0, 10));
    // A frame of zero length starts the newly added component without moving anything.
    engine.Step(0.0);
    const auto& slots = rig.stack->Slots();
    auto* shape = player->GetComponent<ItemsStacking::BoxItemsStackShape>();
    auto tilt = [&](int i) { return Math::EulerAngles(slots[static_cast<std::size_t>(i)].LocalRotation()).z; };
    // Measured against the place the shape assigns to the slot, so zero means that the slot hasn't
    // been shifted, whatever its height in the pile.
    auto offset = [&](int i) {
        return slots[static_cast<std::size_t>(i)].LocalPosition() - shape->CalculateTargetSlotLocalPosition(i);
    };

    joystick->Value = {0, 1};
    // 0.3 s in frames of 0.02 s is long enough for the tilt to reach its full value, which the
    // checks below expect to within 0.01 degrees.
    engine.RunFor(0.3, 1.0 / 50);
    EXPECT_NEAR(tilt(0), 0.0f, 0.01f) << "the bottom slot never sways";
    EXPECT_NEAR(tilt(1), 10.0f, 0.01f);
    EXPECT_NEAR(tilt(2), 20.0f, 0.01f) << "higher slots tilt by their index times the tilt";
    for (int i = 0; i < 3; ++i) ExpectNear(offset(i), Vector3(0.0f), 1e-4f, "with no shift multiplier the slots only tilt");

    joystick->Value = {0, 0};
    engine.RunFor(1.2, 1.0 / 50);
    for (int i = 0; i < 3; ++i) {
        // Euler angles may come back just below 360 instead of just below 0. The wrap maps 359.99
        // to 539.99, then to 179.99 and finally to -0.01, so both forms count as upright.
        EXPECT_NEAR(std::fmod(tilt(i) + 180.0f, 360.0f) - 180.0f, 0.0f, 0.01f) << "stopped: upright again, slot " << i;
        ExpectNear(offset(i), Vector3(0.0f), 1e-3f, "stopped: back in place");
    }

    // The tilt is switched off so that this part measures the shift alone.
    SetField(sway, "RotationIn", Vector3(0.0f));
    SetField(sway, "MoveInMultiplier", 0.5f);
    SetField(sway, "MoveInRotationMultiplier", 1.0f);
    joystick->Value = {1, 0};  // turns the player to face +x; the pile trails behind it
    engine.RunFor(0.3, 1.0 / 50);
    // The shift grows with the square of the index: 0.5 * 1 * 1 = 0.5 for slot 1 and 0.5 * 2 * 2 =
    // 2 for slot 2. It is along local -z although the player walks along world x, because the
    // slots turn with the player.
    ExpectNear(offset(2), Vector3(0, 0, -0.5f * 2 * 2), 1e-3f, "slot 2 trails 2 units behind, in the player's own frame");
    ExpectNear(offset(1), Vector3(0, 0, -0.5f), 1e-3f, "slot 1 trails 0.5 units");
}

// The puff lands with the item: none for the first item of an empty pile; for
// each later one, under the new item (at the slot below the top) once the
// push animation has brought it down.
TEST_F(PlayerMotionTest, EachItemAfterTheFirstPlaysAPuffUnderItselfWhenItHasLanded) {
    using namespace Brackwell::Brinewisp::Vfx;
    GameObject& puff = engine.CreateTemplate("Puff");
    // The duration of 0.5 s decides when the puff returns to its pool, which the last check of
    // this test relies on.
    puff.AddComponent<Vfx>().SetDuration(0.5f);
    const VfxIdRef puffId = VfxId::Create("PlayerStackAddItemPuff", *Guid::TryParse("3c3c3c3c-1111-4222-8333-444455556666"));
    GameObject& effects = engine.CreateObject("Effects");
    auto& playlist = effects.AddComponent<VfxPlaylist>();
    // The playlist names the effect and the pool below maps the same id to the template; both are
    // needed for the service to play it.
    playlist.PlayerStackAddItemPuff = puffId;
    auto& pool = effects.AddComponent<VfxPool>();
    SetField(pool, "Bindings",
             std::vector<Brackwell::Utils::Pools::TemplateBinding<VfxIdRef>>{{puffId, TemplateRef("Puff", puff)}});
    auto vfx = std::make_shared<VfxService>(Handle<VfxPlaylist>(playlist), Handle<VfxPool>(pool));

    ProductStackRig rig(engine, *player);
    auto& fly = player->AddComponent<ItemsStacking::ItemStackFlyPushAnimation>();
    SetField(fly, "InsertDuration", 0.4f);
    // The stack and the sway component must get the same animation object, since the puff waits
    // for the end of the push that the stack starts.
    SetField(*rig.stack, "PushAnimation", Handle<ItemsStacking::ItemStackPushAnimation>(fly));
    auto& sway = player->AddComponent<Gameplay::Player::PlayerConsumableStackView>();
    SetField(sway, "Motion", Handle<PlayerMotion>(motion));
    SetField(sway, "Stack", Handle<ItemsStacking::ProductsStack>(rig.stack));
    SetField(sway, "Shape", Handle<ItemsStacking::ItemsStackShape>(player->GetComponent<ItemsStacking::BoxItemsStackShape>()));
    SetField(sway, "Animation", Handle<ItemsStacking::ItemStackPushAnimation>(fly));
    sway.Construct(vfx);  // as the container injects it
    // The component was added to an active player before its Stack was set, so it is switched off
    // and on again once the wiring is complete.
    sway.SetEnabled(false);
    sway.SetEnabled(true);  // it listens to the stack it has now
    // Looks for a running puff anywhere in the scene. The null checks below rely on the template
    // and pooled copies not being found by it.
    auto playing = [&] { return engine.FindFirstObjectOfType<Vfx>(); };

    rig.Push();
    engine.RunFor(1.0, 1.0 / 50);
    EXPECT_EQ(playing(), nullptr) << "the first item of an empty pile plays no puff";

    rig.Push();
    // 0.3 s is still inside the 0.4 s insertion.
    engine.RunFor(0.3, 1.0 / 50);
    EXPECT_EQ(playing(), nullptr) << "not before the item has landed";
    // 0.5 s after the push the item has been down for about 0.1 s, and the puff still has about
    // 0.4 s to run.
    engine.RunFor(0.2, 1.0 / 50);
    Vfx* landed = playing();
    ASSERT_NE(landed, nullptr) << "it plays once the push is over";
    // The pile holds two items: the new one is in slot 1, so the puff belongs at slot 0.
    ExpectNear(landed->GetTransform().Position(), rig.stack->Slots()[0].Transform().Position(), 1e-4f,
               "under the new item: the slot below the top");
    // Now 1.1 s after the push, past the roughly 0.9 s at which the puff ends.
    engine.RunFor(0.6, 1.0 / 50);
    EXPECT_EQ(playing(), nullptr) << "back in its pool after its duration";
}

// A hole below the top of the pile closes with a slow compaction; while it
// runs, turning the player neither tilts the slots nor springs them back;
// the sway picks the turn up once the pile has settled.
TEST_F(PlayerMotionTest, WhileThePileCompactsItsSlotsNeitherSwayNorSpringBack) {
    ProductStackRig rig(engine, *player);
    const auto bag = Products::ProductPersistenceId::Create("Bag", *Guid::TryParse("c1c1c1c1-1111-4222-8333-444455556666"));
    GameObject& bagItem = engine.CreateTemplate("Bag");
    // Works on a copy of the list and writes it back with the bag added, so the bindings the rig
    // already has stay in place.
    auto bindings = rig.pool->Bindings();
    bindings.push_back({bag, TemplateRef("Bag", bagItem)});
    SetField(*rig.pool, "Bindings", std::move(bindings));
    // One second makes the compaction long enough to be observed halfway through.
    SetField(*rig.stack, "SingleCompactionDuration", 1.0f);
    rig.Push();
    // The bag goes between two other items, so taking it out leaves a hole in slot 1 with an item
    // above it that has to move down.
    rig.stack->Push({bag, false});
    rig.Push();
    auto& sway = player->AddComponent<Gameplay::Player::PlayerConsumableStackView>();
    SetField(sway, "Motion", Handle<PlayerMotion>(motion));
    SetField(sway, "Stack", Handle<ItemsStacking::ProductsStack>(rig.stack));
    SetField(sway, "Shape", Handle<ItemsStacking::ItemsStackShape>(player->GetComponent<ItemsStacking::BoxItemsStackShape>()));
    SetField(sway, "Animation",
             Handle<ItemsStacking::ItemStackPushAnimation>(player->GetComponent<ItemsStacking::ItemStackPushStubAnimation>()));
    SetField(sway, "RotationIn", Vector3(0, 0, 10));
    // Starts the component and lets the pile rest upright before the joystick is touched.
    engine.RunFor(0.1, 1.0 / 50);
    // Reads the slots afresh on each call, because their number changes when the hole closes.
    auto tilt = [&](std::size_t i) { return Math::EulerAngles(rig.stack->Slots()[i].LocalRotation()).z; };

    ItemsStacking::ItemPopResult popped;
    ASSERT_TRUE(rig.stack->TryPop(bag, popped));
    // Called right after the pop, and the check below makes sure that a compaction really is under
    // way before the sway is tested.
    rig.stack->Compact();
    ASSERT_TRUE(rig.stack->IsCompactionRunning());
    joystick->Value = {0, 1};
    // Half of the compaction time, yet more than the 0.3 s in which the tilt test reaches its full
    // angle. A sway that ignored the compaction would show here.
    engine.RunFor(0.5, 1.0 / 50);
    // Checked again after the wait: had the compaction already ended, the upright slots below
    // would prove nothing.
    ASSERT_TRUE(rig.stack->IsCompactionRunning());
    for (std::size_t i = 0; i < rig.stack->Slots().size(); ++i)
        EXPECT_NEAR(tilt(i), 0.0f, 0.01f) << "no sway while compacting, slot " << i;

    // 1.5 s in all since the start, which leaves about 0.5 s after the compaction for the sway to
    // reach its full tilt. The joystick is held the whole time.
    engine.RunFor(1.0, 1.0 / 50);
    ASSERT_FALSE(rig.stack->IsCompactionRunning());
    // Fatal on purpose, as the next check reads slot 1 and needs it to exist.
    ASSERT_EQ(rig.stack->Slots().size(), 2u) << "the hole closed";
    // The former top item now sits in slot 1 and gets that slot's tilt of 1 * 10 degrees, not the
    // 20 of its old place.
    EXPECT_NEAR(tilt(1), 10.0f, 0.01f) << "the turn is picked up once the pile has settled";
}

} // namespace
} // namespace CharacterTests

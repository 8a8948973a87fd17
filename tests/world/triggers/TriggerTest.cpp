// Trigger zones over the physics world: what a zone admits and reports as
// characters walk in and out, are pooled, destroyed or refused, and what the
// streams and waits built on the reports deliver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/text/Guid.hpp"
#include "shell/input/MotionInputRegistry.hpp"
#include "world/player/PlayerMotion.hpp"
#include "world/triggers/CharacterTrigger.hpp"
#include "world/triggers/PlayerCharacterTrigger.hpp"
#include "world/triggers/PlayerCharacterTriggerExtension.hpp"
#include "world/triggers/TriggerReactiveExtensions.hpp"
#include "world/triggers/TypeIdCharacterTriggerFilter.hpp"

namespace Brackwell::Dockmere::Gameplay::Triggers {
namespace {

using namespace Platform;
using Characters::CharacterIdsProvider;
using Characters::CharacterTypeId;
using Player::PlayerCharacterMarker;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Rx = TriggerReactiveExtensions;

// Places trigger zones and characters in an engine scene, moves the characters by hand and
// advances the physics one step at a time. Handlers on each zone write its enters and exits to a
// shared log as short texts, and a test takes the log to see what was reported since it last
// looked. The later tests subscribe to streams and start waits on the same zones. A move has no
// effect on a zone until the next physics step, whereas deactivating a character or disabling a
// zone is expected to report at once.
class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }

    // The collider is made a trigger before the zone component is added. The zone leaves here with
    // one handler on each of its two events, and a later test counts on that number.
    template <class Z>
    Z& MakeZone(const std::string& name, const Vector3& at) {
        GameObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>(Vector3(2.0f)).SetIsTrigger(true);
        auto& zone = o.AddComponent<Z>();
        // The name is captured by value, because the handler lives on in the zone after the
        // caller's string may be gone.
        zone.OnEnter().Add([this, name](auto& obj) { log.push_back(name + ".Enter(" + obj.GetGameObject().Name() + ")"); });
        zone.OnExit().Add([this, name](auto& obj) { log.push_back(name + ".Exit(" + obj.GetGameObject().Name() + ")"); });
        return zone;
    }

    // A character: a kinematic body with two colliders (a capsule and a
    // sphere at its feet) on its root, which carries its ids.
    GameObject& MakeCharacter(const std::string& name, const Vector3& at, std::shared_ptr<const CharacterTypeId> type) {
        GameObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(at);
        // A kinematic body is not moved by forces or contacts, so a character stays where the test
        // puts it, even when several share one spot.
        o.AddComponent<Rigidbody>().SetIsKinematic(true);
        o.AddComponent<CapsuleCollider>(0.4f, 1.8f);
        o.AddComponent<SphereCollider>(0.3f);
        o.AddComponent<CharacterIdsProvider>(nullptr, std::move(type));
        return o;
    }
    void Place(GameObject& o, const Vector3& at) { o.GetTransform().SetPosition(at); }
    // Advances only the physics, not a whole frame. Tests that wait for a destroy or for an
    // asynchronous wait step the engine itself.
    void Step() { engine.PhysicsStep(); }
    std::vector<std::string> Take() {
        // A moved-from vector has no promised content, so it is cleared before it collects again.
        auto out = std::move(log);
        log.clear();
        return out;
    }

    std::shared_ptr<const CharacterTypeId> passenger =
        CharacterTypeId::Create("Passenger", *Guid::TryParse("11111111-1111-1111-1111-111111111111"));
    std::shared_ptr<const CharacterTypeId> assistant =
        CharacterTypeId::Create("Assistant", *Guid::TryParse("22222222-2222-2222-2222-222222222222"));
    // Declared before the engine and so destroyed after it: handlers that still run while the
    // engine is torn down find the log alive.
    std::vector<std::string> log;
    Engine engine;
};

TEST_F(TriggerTest, ACharacterWithTwoCollidersEntersOnceAndExitsOnce) {
    MakeZone<CharacterTrigger>("Pad", {0, 0, 0});
    GameObject& walker = MakeCharacter("Walker", {-5, 0, 0}, passenger);
    // Walk through in small steps: the colliders cross the edges one after the other.
    for (float x = -5; x <= 5; x += 0.25f) {
        Place(walker, {x, 0, 0});
        Step();
    }
    // The two colliders overlap the zone separately, so reports made per collider would give two
    // enters and two exits.
    EXPECT_THAT(Take(), ElementsAre("Pad.Enter(Walker)", "Pad.Exit(Walker)"));
}

TEST_F(TriggerTest, ARefusedCharacterHasNoEnterStayOrExit) {
    auto& zone = MakeZone<CharacterTrigger>("Gate", {0, 0, 0});
    auto& filter = zone.GetGameObject().AddComponent<TypeIdCharacterTriggerFilter>(
        std::vector<std::shared_ptr<const CharacterTypeId>>{assistant});
    // The filter is in place before anyone is inside, so it already applies to the first enter.
    zone.AddFilterBehaviour(filter);
    int stays = 0;
    zone.OnStay().Add([&](const auto&) { ++stays; });
    GameObject& guest = MakeCharacter("Guest", {0, 0, 0}, passenger);
    GameObject& officer = MakeCharacter("Officer", {0, 0, 0}, assistant);
    Step();
    Step();
    // The refused guest leaves along with the officer, which would bring out an exit that had no
    // enter before it.
    Place(guest, {9, 0, 0});
    Place(officer, {9, 0, 0});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Gate.Enter(Officer)", "Gate.Exit(Officer)"));
    // Both steps with the officer inside count, the one in which he enters included. The third
    // step comes after the move and adds none.
    EXPECT_EQ(stays, 2) << "one stay per step for the officer only";
}

TEST_F(TriggerTest, StaysReportEveryObjectInsideWithTheScaledFixedStep) {
    auto& zone = MakeZone<CharacterTrigger>("Pad", {0, 0, 0});
    MakeCharacter("A", {0, 0, 0}, passenger);
    GameObject& b = MakeCharacter("B", {0.5f, 0, 0}, passenger);
    std::vector<std::string> stays;
    // The first stay of each step pools B: B is not reported after it.
    zone.OnStay().Add([&](const auto& args) {
        stays.push_back(args.DetectedObject->GetGameObject().Name() + "@" + std::to_string(args.DeltaTime));
        // The third report is A's in the second step. B is switched off while the zone is still
        // going through its objects, and must drop out of that same pass.
        if (stays.size() == 3) b.SetActive(false);
    });
    engine.GetTime().SetTimeScale(0.5f);
    Step();
    Step();
    // The fixed step of 0.02 at half speed gives 0.01. Both sides are formatted in the same way,
    // so the texts can be compared exactly.
    const std::string dt = std::to_string(0.02f * 0.5f);
    EXPECT_THAT(stays, ElementsAre("A@" + dt, "B@" + dt, "A@" + dt));
    // B's exit comes from its being deactivated, not from leaving the area.
    EXPECT_THAT(Take(), ElementsAre("Pad.Enter(A)", "Pad.Enter(B)", "Pad.Exit(B)"));
    EXPECT_THAT(zone.EnumerateEnteredObjects().size(), 1u);
}

TEST_F(TriggerTest, APooledOrDestroyedCharacterInsideLeavesAndIsForgotten) {
    auto& zone = MakeZone<CharacterTrigger>("Pad", {0, 0, 0});
    GameObject& pooled = MakeCharacter("Pooled", {0, 0, 0}, passenger);
    GameObject& doomed = MakeCharacter("Doomed", {0, 0, 0}, passenger);
    Step();
    Take();
    pooled.SetActive(false);
    // No step has run since the character was deactivated, so the exit must be reported from
    // within that call.
    EXPECT_THAT(Take(), ElementsAre("Pad.Exit(Pooled)"));
    Destroy(doomed);
    // A step of zero length lets the engine process the destroy without any time passing.
    engine.Step(0);
    EXPECT_THAT(Take(), ElementsAre("Pad.Exit(Doomed)"));
    // Besides reporting the exits, the zone must drop both objects, or it would go on holding a
    // destroyed one.
    EXPECT_FALSE(zone.HasEnteredObjects());
    pooled.SetActive(true);
    // Activating the character is not enough to enter; the zone hears of it in the next physics
    // step.
    Step();
    EXPECT_THAT(Take(), ElementsAre("Pad.Enter(Pooled)")) << "taken from the pool again, it enters again";
}

TEST_F(TriggerTest, DisablingTheZoneReportsExitsAndReEnablingHearsThemAgain) {
    auto& zone = MakeZone<CharacterTrigger>("Atm", {0, 0, 0});
    MakeCharacter("Player", {0, 0, 0}, passenger);
    Step();
    Take();
    // A per-object loop bounded by the object's single exit.
    bool loopEnded = false;
    auto* player = zone.EnumerateEnteredObjects().at(0);
    // The last callback runs when the stream completes, which is how a loop tied to this one
    // visitor learns that it has to stop.
    auto loop = Rx::OnSingleExitAsObservable(zone, *player).Subscribe([](auto*) {}, {}, [&] { loopEnded = true; });
    // The player has not moved. The zone has to report the exit itself, or whoever waits for it
    // would wait on after the zone is off.
    zone.SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("Atm.Exit(Player)"));
    EXPECT_TRUE(loopEnded);
    EXPECT_FALSE(zone.HasEnteredObjects());
    Step();
    EXPECT_THAT(Take(), IsEmpty()) << "a disabled zone hears nothing";
    zone.SetEnabled(true);
    // Enabling reports nothing by itself; the player who never left is found again in the step
    // below.
    EXPECT_THAT(Take(), IsEmpty());
    Step();
    EXPECT_THAT(Take(), ElementsAre("Atm.Enter(Player)"));
    Step();
    EXPECT_THAT(Take(), IsEmpty()) << "entered once, not once per collider or per step";
}

TEST_F(TriggerTest, EnterStreamsReplayTheObjectsInsideFirst) {
    auto& zone = MakeZone<CharacterTrigger>("Pad", {0, 0, 0});
    MakeCharacter("A", {0, 0, 0}, passenger);
    MakeCharacter("B", {0, 0, 0}, passenger);
    Step();
    std::vector<std::string> seen;
    auto name = [&](CharacterIdsProvider* c) { seen.push_back(c->GetGameObject().Name()); };
    // With replay on, A and B arrive while Subscribe is still running, before any live enter.
    auto all = Rx::OnEnterAsObservable(zone, true).Subscribe(name);
    EXPECT_THAT(seen, ElementsAre("A", "B"));
    bool firstDone = false;
    // The second flag asks for a single object. The replay already supplies A, so the stream
    // completes inside Subscribe and does not hear of C later.
    auto first = Rx::OnEnterAsObservable(zone, true, true).Subscribe(name, {}, [&] { firstDone = true; });
    EXPECT_THAT(seen, ElementsAre("A", "B", "A"));
    EXPECT_TRUE(firstDone);
    seen.clear();
    auto later = Rx::OnEnterAsObservable(zone, false).Subscribe(name);
    EXPECT_THAT(seen, IsEmpty());
    MakeCharacter("C", {0, 0, 0}, passenger);
    Step();
    EXPECT_THAT(seen, ElementsAre("C", "C")) << "both live streams, not the completed one";
    // Disposing has to take the handlers off the zone, and the completed stream must have removed
    // its own by then; the count below covers all three.
    all.Dispose();
    later.Dispose();
    EXPECT_EQ(zone.OnEnter().HandlerCount(), 1u) << "only the fixture's handler is left";
}

TEST_F(TriggerTest, ExitStreams) {
    auto& zone = MakeZone<CharacterTrigger>("Pad", {0, 0, 0});
    GameObject& a = MakeCharacter("A", {0, 0, 0}, passenger);
    GameObject& b = MakeCharacter("B", {0, 0, 0}, passenger);
    Step();
    auto* bIds = b.GetComponent<CharacterIdsProvider>();
    std::vector<std::string> exits;
    bool bDone = false;
    // This stream watches B alone, while the next one takes whoever leaves first.
    auto forB = Rx::OnSingleExitAsObservable(zone, *bIds).Subscribe(
        [&](auto* c) { exits.push_back("B-stream:" + c->GetGameObject().Name()); }, {}, [&] { bDone = true; });
    auto any = Rx::OnSingleExitAsObservable(zone).Subscribe(
        [&](auto* c) { exits.push_back("first:" + c->GetGameObject().Name()); });
    Place(a, {9, 0, 0});
    Step();
    EXPECT_THAT(exits, ElementsAre("first:A"));
    EXPECT_FALSE(bDone);
    // The stream for the first exit was used up by A, so B's exit appears below once and without a
    // second entry marked first.
    Place(b, {9, 0, 0});
    Step();
    EXPECT_THAT(exits, ElementsAre("first:A", "B-stream:B"));
    EXPECT_TRUE(bDone);
    // Not inside: at once, then completion.
    exits.clear();
    bool done = false;
    // B has already left, so waiting for its exit would never end. The stream hands B over during
    // Subscribe and completes.
    auto outside = Rx::OnSingleExitAsObservable(zone, *bIds).Subscribe(
        [&](auto* c) { exits.push_back(c->GetGameObject().Name()); }, {}, [&] { done = true; });
    EXPECT_THAT(exits, ElementsAre("B"));
    EXPECT_TRUE(done);
}

TEST_F(TriggerTest, StreamsOfADestroyedZoneAreEmptyAndComplete) {
    auto& zone = MakeZone<CharacterTrigger>("Pad", {0, 0, 0});
    // The stream is made while the zone lives but subscribed to only after it is gone, so it has
    // to look at the zone again on subscribing.
    auto enters = Rx::OnEnterAsObservable(zone, true);
    Destroy(zone.GetGameObject());
    engine.Step(0);
    bool done = false;
    auto s = enters.Subscribe([](auto*) { FAIL() << "nothing to enter"; }, {}, [&] { done = true; });
    EXPECT_TRUE(done);
}

// Adds a player whose motion reads a fake joystick, for the waits that ask whether the player is
// inside and standing still. The zone and log helpers stay as they are above.
class PlayerWaitTest : public TriggerTest {
protected:
    GameObject& MakePlayer(const Vector3& at) {
        GameObject& o = engine.CreateObject("Player");
        o.GetTransform().SetPosition(at);
        o.AddComponent<Rigidbody>().SetIsKinematic(true);
        o.AddComponent<CapsuleCollider>(0.4f, 1.8f);
        o.AddComponent<CharacterController>();
        auto& motion = o.AddComponent<Player::PlayerMotion>();
        motion.Construct(std::make_shared<Input::MotionInputRegistry>(
                             std::vector<Handle<Input::IMotionInput>>{Handle<Input::IMotionInput>(&joystick())}),
                         nullptr);
        // The marker sits on the object with the body and the colliders, and its Motion field
        // links it to the component that reads the joystick.
        auto& marker = o.AddComponent<PlayerCharacterMarker>();
        SetField(marker, "Motion", Handle<Player::PlayerMotion>(motion));
        return o;
    }

    // The joystick: held means pushed half way forward.
    class Joystick : public ComponentBase<Joystick>, public Input::IMotionInput {
    public:
        // A half push is enough to count as moving in these tests, and zero means standing.
        Vector2 InputValue() const override { return Held ? Vector2(0.0f, 0.5f) : Vector2(0.0f); }
        bool Held = false;
    };
    // Made on first use, so a test may set the joystick before or after making the player and both
    // reach the same component.
    Joystick& joystick() {
        if (!_joystick) _joystick = &engine.CreateObject("Joystick").AddComponent<Joystick>();
        return *_joystick;
    }
    void SetJoystickHeld(bool held) { joystick().Held = held; }

private:
    Joystick* _joystick = nullptr;
};

TEST_F(PlayerWaitTest, TheStandingWaitCompletesAtOnceForAPlayerStandingInside) {
    auto& zone = MakeZone<PlayerCharacterTrigger>("Screen", {0, 0, 0});
    MakePlayer({0, 0, 0});
    Step();
    auto wait = PlayerCharacterTriggerExtension::WaitForStandingPlayerEnterAsync(zone, {});
    // No frame has run since the call, so the wait has to check the present state before it begins
    // to wait.
    EXPECT_TRUE(wait.IsCompleted());
}

TEST_F(PlayerWaitTest, TheStandingWaitWaitsWhileTheJoystickIsHeld) {
    auto& zone = MakeZone<PlayerCharacterTrigger>("Screen", {0, 0, 0});
    GameObject& player = MakePlayer({9, 0, 0});
    SetJoystickHeld(true);
    CancellationTokenSource cts;
    auto wait = PlayerCharacterTriggerExtension::WaitForStandingPlayerEnterAsync(zone, cts.Token());
    engine.RunFrames(3, 1.0 / 30);
    EXPECT_FALSE(wait.IsCompleted()) << "outside";
    // The joystick is still held, so the player now meets only one of the two conditions.
    Place(player, {0, 0, 0});
    engine.RunFrames(3, 1.0 / 30);
    EXPECT_FALSE(wait.IsCompleted()) << "inside but moving";
    // The player entered some frames ago and will not enter again. The wait therefore has to keep
    // watching the motion of someone already inside.
    SetJoystickHeld(false);
    engine.RunFrames(2, 1.0 / 30);
    EXPECT_TRUE(wait.IsCompleted());

    // Started with the player inside, so it stays open until the move below takes the player out.
    auto exit = PlayerCharacterTriggerExtension::WaitForPlayerExitAsync(zone, cts.Token());
    engine.RunFrames(2, 1.0 / 30);
    EXPECT_FALSE(exit.IsCompleted());
    Place(player, {9, 0, 0});
    engine.RunFrames(2, 1.0 / 30);
    EXPECT_TRUE(exit.IsCompleted());

    // The player is outside by now, so this wait is still open when the token is cancelled.
    auto cancelled = PlayerCharacterTriggerExtension::WaitForStandingPlayerEnterAsync(zone, cts.Token());
    cts.Cancel();
    engine.RunFrames(1, 1.0 / 30);
    // A cancelled wait also counts as completed, so only asking for the result tells it apart from
    // one that succeeded.
    EXPECT_TRUE(cancelled.IsCompleted());
    EXPECT_THROW(cancelled.Result(), OperationCanceled);
}

} // namespace
} // namespace Brackwell::Dockmere::Gameplay::Triggers

// The player's interaction over the physics world: a player with a small
// interaction zone, spots (trigger pads with a recording interactable) it is
// placed in and out of, and a joystick that makes it "move" (the test floor
// has no walkable mesh, so the player only moves where the test puts it).
// Each frame is one physics step followed by the frame's updates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/tasks/CompletionSource.hpp"
#include "platform/tasks/UnobservedErrors.hpp"
#include "shell/input/MotionInputRegistry.hpp"
#include "shell/ui/IGameCameraProvider.hpp"
#include "world/interaction/InteractableBase.hpp"
#include "world/interaction/InteractableTrigger.hpp"
#include "world/interaction/PlayerInteraction.hpp"
#include "world/objects/WorldObjectBlackboardBase.hpp"
#include "world/player/PlayerMotion.hpp"

namespace Brackwell::Brinewisp::Gameplay::Interactables::Testing {
namespace {

using namespace Brackwell::Platform;
using Brackwell::Brinewisp::Gameplay::Player::PlayerInteraction;
using Brackwell::Dockmere::Gameplay::Player::PlayerMotion;
using Brackwell::Dockmere::Gameplay::Triggers::InteractableTrigger;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Steps a small physics world frame by frame and reads the interaction back as an ordered list of
// text steps. When the player's zone meets a pad, PlayerInteraction calls that pad's
// RecordingSpot, which writes to a log shared with the fixture and holds the interaction open on a
// completion source. A test places the player, runs frames and takes the log; taking empties it,
// so each expectation covers only what happened since the last one. Finish and Fail end a pending
// interaction from outside, between frames.
constexpr double Frame = 0.02;

// Adds nothing; it only gives InteractableBase a concrete blackboard type.
struct SpotBlackboard : Brackwell::Dockmere::Gameplay::World::WorldObjectBlackboardBase {};

// Records every step as "<spot>.<Step>" and keeps each interaction pending
// until the test finishes or fails it.
class RecordingSpot : public ComponentBase<RecordingSpot, InteractableBase<SpotBlackboard>> {
public:
    void Finish() {
        // Pending is emptied before the source is completed, because completing runs the waiting
        // code at once. If that code started a new interaction, its fresh source would not be
        // wiped out here. With nothing pending the call does nothing.
        auto pending = std::exchange(Pending, std::nullopt);
        if (pending) pending->TrySetResult();
    }
    void Fail() {
        auto pending = std::exchange(Pending, std::nullopt);
        // An ordinary exception and not a cancellation, so the interaction ends as a failure.
        if (pending) pending->TrySetException(std::make_exception_ptr(InvalidOperation("the spot broke")));
    }

    // Shared by the spots of one test, so steps from several pads keep their relative order; a
    // spot without a log simply does not record.
    std::shared_ptr<std::vector<std::string>> Log;
    // A cancel does not clear this; the old source stays here until the next interaction replaces
    // it.
    std::optional<CompletionSource<>> Pending;
    // The token of the most recent interaction, kept after it ends so a test can see whether it
    // was cancelled.
    CancellationToken LastToken;
    int Interactions = 0;

protected:
    void OnEnterInteract(IInteractAgent&) override { Write("Enter"); }
    Task<> OnInteractAsync(IInteractAgent&, CancellationToken ct) override {
        Write("Interact");
        ++Interactions;
        // Copied before the token is moved into Wait below.
        LastToken = ct;
        // A new source for each interaction. The earlier coroutine keeps its own copy, so an old
        // interaction can still be completed after a newer one has started.
        Pending.emplace();
        return Wait(*Pending, std::move(ct));
    }
    void OnCancelInteract(IInteractAgent&) override { Write("Cancel"); }
    void OnExitInteract(IInteractAgent&) override { Write("Exit"); }

private:
    // Source and token are taken by value so that they live in the coroutine's own frame and
    // survive Pending being replaced while it waits.
    static Task<> Wait(CompletionSource<> source, CancellationToken ct) { co_await source.Wait(ct); }
    void Write(const std::string& step) {
        if (Log) Log->push_back(GetGameObject().Name() + "." + step);
    }
};

// Stands in for the real input: the player counts as moving while Value is not zero.
class Joystick : public ComponentBase<Joystick>, public Brackwell::Dockmere::Input::IMotionInput {
public:
    Vector2 InputValue() const override { return Value; }
    Vector2 Value{0.0f};
};

class FixedCamera : public Brackwell::Dockmere::Ui::IGameCameraProvider {
public:
    // Keeps a plain pointer, so the camera object must outlive the provider.
    explicit FixedCamera(GameObject& camera) : _camera(&camera) {}
    Transform& GameCameraTransform() const override { return _camera->GetTransform(); }

private:
    GameObject* _camera;
};

class InteractionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        // Matching the fixed step to Frame ties one physics step to each frame; with another value
        // a frame could run none or several, and the expected step lists would shift.
        engine.GetTime().SetFixedDeltaTime(static_cast<float>(Frame));

        GameObject& ground = engine.CreateObject("Ground");
        // The box is 1 high, so centring it at -0.5 puts its top at y = 0.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>(Vector3(200, 1, 200));
        GameObject& camera = engine.CreateObject("Camera");
        joystick = &engine.CreateObject("Joystick").AddComponent<Joystick>();
        auto registry = std::make_shared<Brackwell::Dockmere::Input::MotionInputRegistry>(
            std::vector<Handle<Brackwell::Dockmere::Input::IMotionInput>>{
                Handle<Brackwell::Dockmere::Input::IMotionInput>(joystick)});

        player = &engine.CreateObject("Player");
        // Kept inactive until the fields are set and Construct has run, so that no component goes
        // live with an empty handle.
        player->SetActive(false);
        auto& controller = player->AddComponent<CharacterController>();
        // Half of the 1.8 height, which puts the bottom of the capsule at the player's own
        // position.
        controller.SetCenter({0, 0.9f, 0});
        controller.SetRadius(0.3f);
        controller.SetHeight(1.8f);
        auto& motion = player->AddComponent<PlayerMotion>();
        SetField(motion, "CharacterController", Handle<CharacterController>(controller));
        motion.Construct(registry, std::make_shared<FixedCamera>(camera));
        GameObject& zone = engine.CreateObject("InteractionZone", player);
        // The zone is centred at the same height as the pads, which reach from 0 to 1, so only x
        // and z decide whether they meet.
        zone.GetTransform().SetLocalPosition({0, 0.5f, 0});
        zone.AddComponent<SphereCollider>(0.4f).SetIsTrigger(true);
        auto& trigger = zone.AddComponent<InteractableTrigger>();
        interaction = &player->AddComponent<PlayerInteraction>();
        SetField(*interaction, "Motion", Handle<PlayerMotion>(motion));
        SetField(*interaction, "Trigger", Handle<InteractableTrigger>(trigger));
        player->SetActive(true);
        // Far from the pads, which lie within one unit of z = 0, so no test starts inside a spot.
        Place({0, 0, -20});
    }

    // A 2 x 2 pad centred at x on the ground.
    RecordingSpot& MakeSpot(const std::string& name, float x, bool moveAllowed = false,
                            std::vector<InteractAgentType> agents = {InteractAgentType::Player}) {
        GameObject& pad = engine.CreateObject(name);
        pad.GetTransform().SetPosition({x, 0.5f, 0});
        // The pad reaches 1 unit and the zone 0.4, so at z = 0 a player within about 1.4 of the
        // pad's centre along x is inside it.
        pad.AddComponent<BoxCollider>(Vector3(2, 1, 2)).SetIsTrigger(true);
        auto& spot = pad.AddComponent<RecordingSpot>();
        SetField(spot, "AllowedAgents", std::move(agents));
        SetField(spot, "IsAgentMoveAllowed", moveAllowed);
        spot.Log = log;
        return spot;
    }

    // Only moves the transform; the overlap is noticed in a later frame.
    void Place(const Vector3& at) { player->GetTransform().SetPosition(at); }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(Frame);
    }
    // A moved-from vector has no guaranteed content, so it is cleared explicitly. The vector
    // object stays the same one that the spots point to.
    std::vector<std::string> Take() {
        auto out = std::move(*log);
        log->clear();
        return out;
    }

    Engine engine;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    Joystick* joystick = nullptr;
    GameObject* player = nullptr;
    PlayerInteraction* interaction = nullptr;
};

TEST_F(InteractionTest, StandingStillStartsAtOnceAndTouchingTheJoystickCancelsUntilThePlayerStandsAgain) {
    RecordingSpot& spot = MakeSpot("Spot", 0);
    Place({0, 0, 0});
    Frames();
    EXPECT_THAT(Take(), ElementsAre("Spot.Enter", "Spot.Interact")) << "on the first frame inside";
    EXPECT_EQ(interaction->Interactable(), &spot);
    EXPECT_TRUE(spot.IsBusy());

    joystick->Value = {0, 1};
    Frames();
    EXPECT_THAT(Take(), ElementsAre("Spot.Cancel")) << "walking in a spot that forbids it cancels it";
    // One cancel has three effects, checked in turn: the token is cancelled, the spot is free
    // again and the player no longer refers to it.
    EXPECT_TRUE(spot.LastToken.IsCancellationRequested());
    EXPECT_FALSE(spot.IsBusy());
    EXPECT_EQ(interaction->Interactable(), nullptr);
    Frames(5);
    EXPECT_THAT(Take(), IsEmpty()) << "no new interaction while the joystick is held";

    joystick->Value = {0, 0};
    Frames();
    // There is no second Enter, because the player never left the pad.
    EXPECT_THAT(Take(), ElementsAre("Spot.Interact")) << "standing still again starts the next";
    EXPECT_FALSE(spot.LastToken.IsCancellationRequested()) << "each interaction has its own token";
}

TEST_F(InteractionTest, ASpotThatAllowsMovingKeepsItsInteractionWhileThePlayerWalks) {
    RecordingSpot& spot = MakeSpot("Pier", 0, true);
    // Set before the player is placed, so the very first frame inside already counts as walking.
    joystick->Value = {1, 0};
    Place({0, 0, 0});
    Frames(10);
    EXPECT_THAT(Take(), ElementsAre("Pier.Enter", "Pier.Interact")) << "it even starts while walking";
    EXPECT_EQ(interaction->Interactable(), &spot);
    EXPECT_FALSE(spot.LastToken.IsCancellationRequested());
}

TEST_F(InteractionTest, ACompletedInteractionSignalsOnceAndTheNextStartsOnTheFollowingFrame) {
    RecordingSpot& spot = MakeSpot("Spot", 0);
    int signals = 0;
    auto s = spot.OnInteractAsObservable().Subscribe([&](const Unit&) { ++signals; });
    Place({0, 0, 0});
    Frames();
    ASSERT_EQ(spot.Interactions, 1);
    // Completion runs through inside this call, so the signal and both cleared states can be
    // checked without another frame.
    spot.Finish();
    EXPECT_EQ(signals, 1);
    EXPECT_FALSE(spot.IsBusy());
    EXPECT_EQ(interaction->Interactable(), nullptr);
    EXPECT_EQ(spot.Interactions, 1) << "not in the same frame";
    Frames();
    EXPECT_EQ(spot.Interactions, 2) << "the player still qualifies: the next one starts";
    // The second interaction has started but not finished, and the signal belongs to the finish.
    EXPECT_EQ(signals, 1);
    EXPECT_THAT(Take(), ElementsAre("Spot.Enter", "Spot.Interact", "Spot.Interact"));
}

TEST_F(InteractionTest, LeavingCancelsTheRunningInteractionBeforeItsExitAndLeavingIdleOnlyExits) {
    RecordingSpot& spot = MakeSpot("Spot", 0);
    Place({0, 0, 0});
    Frames();
    Place({0, 0, -20});
    Frames();
    // The cancel comes first, so the spot stops its work while the agent still counts as inside.
    EXPECT_THAT(Take(), ElementsAre("Spot.Enter", "Spot.Interact", "Spot.Cancel", "Spot.Exit"));
    EXPECT_TRUE(spot.LastToken.IsCancellationRequested());
    EXPECT_FALSE(spot.IsBusy());

    joystick->Value = {0, 1};  // walking in: a spot that forbids moving never starts
    Place({0, 0, 0});
    Frames(3);
    Place({0, 0, -20});
    Frames();
    // Nothing was running, so there is no Cancel before the Exit.
    EXPECT_THAT(Take(), ElementsAre("Spot.Enter", "Spot.Exit"));
}

TEST_F(InteractionTest, ASpotThatDoesNotServeThePlayerIsEnteredAndExitedButNeverInteractedWith) {
    // Moving is allowed and the player stands still, so the empty agent list is the only thing
    // that can keep the interaction from starting.
    MakeSpot("Crew", 0, true, {});
    Place({0, 0, 0});
    Frames(5);
    Place({0, 0, -20});
    Frames();
    EXPECT_THAT(Take(), ElementsAre("Crew.Enter", "Crew.Exit"));
}

// The player stands where two pads overlap and is interacting with one:
// leaving the other, or walking while the other forbids moving, leaves the
// running interaction alone; leaving the running one and stepping into a
// third cancels only the first and runs the third on its own token.
TEST_F(InteractionTest, LeavingOrWalkingActsOnlyOnTheInteractableThatIsRunning) {
    // A covers x from -1.9 to 0.1 and B from -0.1 to 1.9, so they share a strip 0.2 wide around
    // zero.
    RecordingSpot& a = MakeSpot("A", -0.9f, true);
    RecordingSpot& b = MakeSpot("B", 0.9f);
    // The zone now reaches from -1.0 to -0.2, short of B's edge at -0.1. At x = 0 it reaches from
    // -0.4 to 0.4 and meets both.
    Place({-0.6f, 0, 0});  // inside A only
    Frames();
    Place({0, 0, 0});      // now inside both
    Frames();
    EXPECT_THAT(Take(), ElementsAre("A.Enter", "A.Interact", "B.Enter")) << "one interaction at a time";
    ASSERT_EQ(interaction->Interactable(), &a);
    // A copy, so that the later checks refer to this interaction whatever A does afterwards.
    const CancellationToken aToken = a.LastToken;

    joystick->Value = {1, 0};
    Frames();
    EXPECT_THAT(Take(), IsEmpty()) << "B forbids moving, but it is A that runs, and A allows it";
    EXPECT_FALSE(aToken.IsCancellationRequested());

    Place({-0.6f, 0, 0});  // out of B, still in A
    Frames();
    EXPECT_THAT(Take(), ElementsAre("B.Exit")) << "leaving the idle one only exits it";
    EXPECT_FALSE(aToken.IsCancellationRequested()) << "A's interaction runs on";
    EXPECT_EQ(interaction->Interactable(), &a);

    joystick->Value = {0, 0};
    // C covers 5 to 7, well clear of A and B, so the jump leaves one pad and enters another within
    // a single frame.
    RecordingSpot& c = MakeSpot("C", 6);
    Place({6, 0, 0});  // out of A and into C in one step
    Frames();
    // The old spot is cancelled and exited before the new one is entered, so the two interactions
    // never overlap.
    EXPECT_THAT(Take(), ElementsAre("A.Cancel", "A.Exit", "C.Enter", "C.Interact"));
    EXPECT_TRUE(aToken.IsCancellationRequested()) << "the left interaction was cancelled";
    EXPECT_FALSE(a.IsBusy());
    EXPECT_EQ(interaction->Interactable(), &c);
    EXPECT_FALSE(c.LastToken.IsCancellationRequested()) << "the new one is not cancelled with the old";
    EXPECT_FALSE(aToken == c.LastToken);

    // Walking now cancels C through C's own cancel step.
    joystick->Value = {0, 1};
    Frames();
    EXPECT_THAT(Take(), ElementsAre("C.Cancel"));
    EXPECT_TRUE(c.LastToken.IsCancellationRequested());
    // B was entered and left while A was running, so its turn never came.
    EXPECT_EQ(b.Interactions, 0);
}

TEST_F(InteractionTest, DisablingTheComponentCancelsAndExitsAndEnablingEntersAgain) {
    RecordingSpot& spot = MakeSpot("Spot", 0);
    Place({0, 0, 0});
    Frames();
    // Drops the Enter and Interact steps, so that the next check sees only what disabling causes.
    Take();
    // Takes effect inside the call; no frame runs before the checks.
    interaction->SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("Spot.Cancel", "Spot.Exit"));
    EXPECT_TRUE(spot.LastToken.IsCancellationRequested());
    EXPECT_FALSE(spot.IsBusy());
    EXPECT_THAT(interaction->EnteredInteractables(), IsEmpty());
    Frames(3);
    EXPECT_THAT(Take(), IsEmpty()) << "a disabled component does nothing";

    interaction->SetEnabled(true);
    // Enabling only enters; starting the interaction is left to the next frame.
    EXPECT_THAT(Take(), ElementsAre("Spot.Enter")) << "the spot it stands in is entered again at once";
    Frames();
    EXPECT_THAT(Take(), ElementsAre("Spot.Interact"));
}

TEST_F(InteractionTest, AFailedInteractionIsReportedAndHoldsBothSidesUntilACancel) {
    std::vector<std::string> errors;
    // Collects failures that nobody awaits for as long as this object lives. Rethrowing is the way
    // to read the message out of an exception pointer.
    ScopedUnobservedHandler handler([&](const std::exception_ptr& e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            errors.push_back(ex.what());
        }
    });
    RecordingSpot& spot = MakeSpot("Spot", 0);
    Place({0, 0, 0});
    Frames();
    spot.Fail();
    // The failure is reported during Fail itself, before any further frame.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("the spot broke"));
    Frames(3);
    EXPECT_EQ(spot.Interactions, 1) << "no restart every frame";
    // Unlike a finish, a failure leaves the spot busy and the player attached to it. That is what
    // stops a broken spot from starting and failing again in every frame.
    EXPECT_TRUE(spot.IsBusy());
    EXPECT_EQ(interaction->Interactable(), &spot);

    // One frame with the joystick held brings the cancel, and one frame with it released brings
    // the restart.
    joystick->Value = {0, 1};
    Frames();
    joystick->Value = {0, 0};
    Frames();
    EXPECT_THAT(Take(), ElementsAre("Spot.Enter", "Spot.Interact", "Spot.Cancel", "Spot.Interact"))
        << "a cancel clears both sides and the next interaction starts";
}

// The interactable on its own, with a component agent that the test moves.
class StillAgent : public ComponentBase<StillAgent>, public IInteractAgent {
public:
    InteractAgentType GetInteractAgentType() const override { return InteractAgentType::Player; }
    bool IsMoving() const override { return Moving; }
    Transform& ConsumablesOutAnchor() const override { return GetTransform(); }
    bool Moving = false;
};

TEST_F(InteractionTest, AnInteractableIsBusyFromItsStartUntilItEndsOrIsCancelled) {
    // Away from the player, and no frame runs in this test, so only the direct calls below act on
    // the spot.
    RecordingSpot& spot = MakeSpot("Spot", 10);
    auto& agent = engine.CreateObject("Agent").AddComponent<StillAgent>();
    int signals = 0;
    int enters = 0;
    auto s1 = spot.OnInteractAsObservable().Subscribe([&](const Unit&) { ++signals; });
    auto s2 = spot.OnEnterInteractAsObservable().Subscribe([&](const Unit&) { ++enters; });
    spot.EnterInteract(agent);
    EXPECT_EQ(enters, 1);

    struct Case {
        const char* Name;
        bool MoveAllowed;
        bool Moving;
        bool Can;
    };
    // Of these, only walking where moving is forbidden is refused; the agent is of a listed type
    // in all three.
    for (const Case& c : {Case{"standing, moving forbidden", false, false, true},
                          Case{"walking, moving forbidden", false, true, false},
                          Case{"walking, moving allowed", true, true, true}}) {
        SetField(spot, "IsAgentMoveAllowed", c.MoveAllowed);
        agent.Moving = c.Moving;
        EXPECT_EQ(spot.CanInteract(agent), c.Can) << c.Name;
    }
    // The agent stands still here, so the refusal can only come from its type.
    SetField(spot, "AllowedAgents", std::vector<InteractAgentType>{});
    agent.Moving = false;
    EXPECT_FALSE(spot.CanInteract(agent)) << "an agent type the spot does not list";
    SetField(spot, "AllowedAgents", std::vector<InteractAgentType>{InteractAgentType::Player});

    // An empty token, so only Finish can end this run.
    Task<> done = spot.InteractAsync(agent, {});
    EXPECT_TRUE(spot.IsBusy());
    spot.Finish();
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(signals, 1);
    EXPECT_FALSE(spot.IsBusy());

    CancellationTokenSource cts;
    Task<> cancelled = spot.InteractAsync(agent, cts.Token());
    cts.Cancel();
    // The caller's task completes successfully and not as cancelled, so awaiting it does not
    // throw; the missing signal is what tells the two endings apart.
    EXPECT_TRUE(cancelled.IsCompletedSuccessfully()) << "a cancellation ends it quietly";
    EXPECT_EQ(signals, 1) << "and without a signal";
    EXPECT_FALSE(spot.IsBusy());

    // A cancel step followed at once by a new start: the old run ending
    // late does not free the new one.
    CancellationTokenSource first;
    Task<> old = spot.InteractAsync(agent, first.Token());
    // Copied out because the next start replaces Pending; the copy still completes the old wait.
    auto oldPending = *spot.Pending;
    // The token of the first run is not cancelled here. The cancel step alone frees the spot,
    // while the old coroutine goes on waiting for its source.
    spot.CancelInteract(agent);
    Task<> next = spot.InteractAsync(agent, {});
    oldPending.TrySetResult();
    EXPECT_TRUE(old.IsCompleted());
    // The old run must recognise that it is no longer the current one; clearing the busy state
    // blindly at its end would free the spot under the newer run.
    EXPECT_TRUE(spot.IsBusy()) << "the newer interaction still holds it";
    EXPECT_EQ(signals, 1) << "a cancelled run does not signal";
    spot.Finish();
    EXPECT_FALSE(spot.IsBusy());
    // One signal from the very first run and one from the last; the cancelled and the replaced run
    // added none.
    EXPECT_EQ(signals, 2);
}

} // namespace
} // namespace Brackwell::Brinewisp::Gameplay::Interactables::Testing

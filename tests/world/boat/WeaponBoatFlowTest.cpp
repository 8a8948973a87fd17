// The fishing boat on a small pier: boarding, the pier rules that decide
// when the player is put ashore, catching up to the boat's capacity, the
// hand-over of the catch, and the skin change of an upgrade.
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "tests/world/boat/BoatRig.hpp"

namespace BoatTests {
namespace {

// Plays boat trips in simulated time and checks what each stage leaves behind. A test starts the
// flow, boards, sails out and back and lets time run, then reads the flow, the view's active skin,
// the stacks and the input registry. The order matters: landing needs a departure first, then a
// return, then a full second with the joystick at rest. The level sets both the capacity and the
// skin, and an upgrade moves the fish from the old skin to the new one.
class WeaponBoatFlowTest : public ::testing::Test {
protected:
    BoatRig rig;
};

TEST_F(WeaponBoatFlowTest, BoardingSeatsThePlayerHidesItsStackAndHandsTheJoystickToTheBoat) {
    rig.Start();
    EXPECT_FALSE(rig.flow->IsAboard());
    EXPECT_FALSE(rig.motion->MotionEnabled());
    rig.Board();
    ASSERT_TRUE(rig.flow->IsAboard());
    EXPECT_EQ(rig.player->Parent(), rig.skins[0]->GetGameObject().FindChild("Seat"));
    EXPECT_NEAR(glm::distance(rig.player->GetTransform().Position(), Vector3(0, 0.3f, 2.2f)), 0.0f, 1e-4f);
    EXPECT_TRUE(rig.motion->MotionEnabled());
    EXPECT_FALSE(rig.playerStackObject->ActiveSelf()) << "the player's stack is hidden aboard";
    ASSERT_FALSE(rig.animations->Running.empty());
    EXPECT_FALSE(rig.animations->Running.back());
    EXPECT_FALSE(rig.animations->HasStack.back());
}

TEST_F(WeaponBoatFlowTest, ThePlayerLandsOnlyAfterTheBoatLeftAndCameBackAndTheJoystickRested) {
    rig.Start();
    const float restScale = rig.PostScale();
    rig.Board();
    // Three times the landing wait of one second, so still being aboard comes from the missing
    // departure and not from a wait that has yet to end.
    rig.RunFor(3);
    EXPECT_TRUE(rig.flow->IsAboard()) << "resting at the pier right after boarding does not land";
    EXPECT_FALSE(rig.flow->IsLandingPending());

    rig.SailOut();
    EXPECT_TRUE(rig.flow->DeparturedOnce());
    rig.joystick->Value = {0, 1};
    rig.SailBack();
    rig.RunFor(2);
    EXPECT_TRUE(rig.flow->IsAboard()) << "no landing while the joystick is held";
    EXPECT_GT(rig.PostScale(), restScale * 1.1f) << "the pier marker pulses while the boat is in";

    rig.joystick->Value = {0, 0};
    // 0.6 s of rest, one step of input, then 0.8 s of rest: 1.4 s in all, yet no unbroken second,
    // so the player stays aboard. The further 0.4 s makes the last stretch 1.2 s and the landing
    // is due.
    rig.RunFor(0.6);
    rig.joystick->Value = {1, 0};
    rig.Steps(1);
    rig.joystick->Value = {0, 0};
    rig.RunFor(0.8);
    EXPECT_TRUE(rig.flow->IsAboard()) << "touching the joystick restarts the wait";
    rig.RunFor(0.4);
    EXPECT_FALSE(rig.flow->IsAboard()) << "a full second at rest lands the player";

    EXPECT_EQ(rig.player->Parent(), rig.root);
    EXPECT_NEAR(glm::distance(rig.player->GetTransform().Position(), Vector3(0, 0, -11.3f)), 0.0f, 1e-4f)
        << "ashore ten units back from the boarding zone";
    EXPECT_TRUE(rig.playerStackObject->ActiveSelf());
    EXPECT_FALSE(rig.motion->MotionEnabled());
    rig.RunFor(0.5);
    EXPECT_NEAR(rig.PostScale(), restScale, 1e-4f) << "the pier marker is back to its size once the player left";
}

TEST_F(WeaponBoatFlowTest, LeavingThePierCancelsAPendingLanding) {
    rig.Start();
    rig.Board();
    rig.SailOut();
    rig.SailBack();
    rig.RunFor(0.5);
    EXPECT_TRUE(rig.flow->IsLandingPending());
    // Half of the one-second wait is used up here. Had it survived the departure, it would end
    // within the next two seconds and put the player ashore.
    rig.SailOut();
    EXPECT_FALSE(rig.flow->IsLandingPending());
    rig.RunFor(2);
    EXPECT_TRUE(rig.flow->IsAboard());
}

TEST_F(WeaponBoatFlowTest, BoardingAgainWhileAboardIsIgnored) {
    rig.Start();
    rig.Board();
    // The seated player's body passes through the boarding zone with the boat.
    rig.boat->GetTransform().SetPosition({0, 0, -1});
    rig.Steps(2);
    rig.SailOut();
    rig.SailBack();
    rig.RunFor(1.2);
    ASSERT_FALSE(rig.flow->IsAboard());
    // A second boarding would have recorded the seat as the parent to return to; the root shows
    // that the record of the first boarding was kept.
    EXPECT_EQ(rig.player->Parent(), rig.root) << "the player goes back where it came from, not to the seat";
}

TEST_F(WeaponBoatFlowTest, TheBoatCatchesUpToItsCapacityAndTheCaughtFishLeaveTheWater) {
    rig.Start();
    int caught = 0;
    std::vector<Fishing::FishFlow*> fish;
    std::vector<Disposable> counts;
    // The fish stand in a row at x = -0.6, -0.2, 0.2 and 0.6, one more than level 0 can hold.
    // Their subscriptions are kept in counts for the length of the test.
    for (int i = 0; i < 4; ++i) {
        fish.push_back(rig.AddFish({-0.6f + 0.4f * static_cast<float>(i), 0, 3.5f}));
        counts.push_back(fish.back()->OnFishCatch().Subscribe([&caught] { ++caught; }));
    }
    rig.Steps(3);
    EXPECT_EQ(rig.FishAboard(), 3) << "capacity 3: three are caught";
    EXPECT_EQ(caught, 3) << "each caught fish raised its catch event once";
    auto inside = rig.skins[0]->FishTrigger().EnumerateEnteredObjects();
    ASSERT_EQ(inside.size(), 1u) << "the caught fish left the catch zone, the fourth stays in the water";
    EXPECT_FALSE(inside[0]->Flow()->IsCaught());
    EXPECT_EQ(rig.engine.FindFirstObjectOfType<Fishing::FishFlow>(), inside[0]->Flow()) << "the caught fish are gone";
}

TEST_F(WeaponBoatFlowTest, LandingHandsOverOneFishPerReceiveIntervalAsFarAsThePlayerHasRoom) {
    rig.Start(1);  // capacity 6, the second skin
    ASSERT_EQ(rig.view->ActiveSkin(), rig.skins[1]) << "the saved level's skin shows at once";
    // Five fish against room for two: two change hands and 5 - 2 = 3 stay aboard, which the last
    // counts check.
    for (int i = 0; i < 5; ++i) rig.skins[1]->ProductStack().Push({rig.fishId, false});
    rig.permission->Capacity = 2;
    rig.Board();
    rig.SailOut();
    rig.SailBack();
    rig.RunFor(1.0);
    rig.Steps(2);
    ASSERT_FALSE(rig.flow->IsAboard());
    EXPECT_TRUE(rig.flow->IsGivingFish());
    EXPECT_EQ(rig.playerStack->CountOf(rig.fishId), 1) << "the first fish moves a frame after landing";
    // After 0.4 s the second fish is not yet due; after 0.2 s more it has moved. The two checks
    // bracket the receive interval without fixing its exact value.
    rig.RunFor(0.4);
    EXPECT_EQ(rig.playerStack->CountOf(rig.fishId), 1) << "the next waits the player's receive interval";
    rig.RunFor(0.2);
    EXPECT_EQ(rig.playerStack->CountOf(rig.fishId), 2);
    rig.RunFor(1.0);
    EXPECT_FALSE(rig.flow->IsGivingFish());
    EXPECT_EQ(rig.playerStack->CountOf(rig.fishId), 2) << "the player's stack is full";
    EXPECT_EQ(rig.FishAboard(), 3) << "what did not fit stays on the boat";

    // While the hand-over ran, boarding was shut; now it opens again.
    rig.Board();
    EXPECT_TRUE(rig.flow->IsAboard());
}

TEST_F(WeaponBoatFlowTest, AnUpgradeShowsTheNewSkinWithTheSameFishUnderTheCamerasEye) {
    rig.Start();
    ASSERT_EQ(rig.view->ActiveSkin(), rig.skins[0]);
    for (int i = 0; i < 2; ++i) rig.skins[0]->ProductStack().Push({rig.fishId, false});
    rig.blackboard->GetUpgradeLevelProp()->SetValue(1);
    // No frame has run yet: the block and the camera focus come inside SetValue itself, while the
    // skin is checked after the next step.
    EXPECT_EQ(rig.registry->BlocksCount(), 1) << "input is held for the sequence";
    ASSERT_EQ(rig.focus->Targets.size(), 1u);
    EXPECT_EQ(rig.focus->Targets[0], &rig.boat->GetTransform()) << "the camera looks at the boat";
    rig.Steps(1);
    EXPECT_EQ(rig.view->ActiveSkin(), rig.skins[1]);
    EXPECT_TRUE(rig.skins[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(rig.skins[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(rig.skins[1]->ProductStack().CountOf(rig.fishId), 2) << "the new skin carries the same fish";
    EXPECT_EQ(rig.skins[0]->ProductStack().Count(), 0) << "and the old one keeps no copies";
    EXPECT_EQ(rig.view->Capacity(), 6);
    rig.RunFor(1.1);
    EXPECT_EQ(rig.registry->BlocksCount(), 0) << "after a second the input is back";
    EXPECT_EQ(rig.focus->Finished, 1);

    // Level 4 falls back to the skin already shown. A sequence would hold its block for about a
    // second, so two steps later it would still be counted.
    rig.blackboard->GetUpgradeLevelProp()->SetValue(4);
    rig.Steps(2);
    EXPECT_EQ(rig.view->ActiveSkin(), rig.skins[1]) << "a level past the last skin keeps the last";
    EXPECT_EQ(rig.registry->BlocksCount(), 0) << "and plays nothing";
    EXPECT_EQ(rig.view->Capacity(), 6);
}

TEST_F(WeaponBoatFlowTest, PushingPastTheCapacityIsRefused) {
    rig.Start();
    for (int i = 0; i < 3; ++i) rig.view->PushProduct({rig.fishId, false}, {0, 0, 0}, Quaternion(1, 0, 0, 0));
    // Three pushes fill the three places of level 0. PushProduct throws on one fish too many
    // instead of dropping it silently, so a caller asks CanPushProduct first.
    EXPECT_FALSE(rig.view->CanPushProduct(rig.fishId));
    EXPECT_THROW(rig.view->PushProduct({rig.fishId, false}, {0, 0, 0}, Quaternion(1, 0, 0, 0)), InvalidOperation);
}

} // namespace
} // namespace BoatTests

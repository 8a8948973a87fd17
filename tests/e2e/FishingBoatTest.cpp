// The shipped harbour's fishing: fish swim off the fish pier, the player
// boards the boat on the pier's pad, steers it through a fish with the
// joystick, sails back into the mooring and lets go; ashore with the catch,
// the player carries it to the fish drop and the sushi kitchen beside it
// turns it into sushi. The fishing pier's unlock spot and those before it
// in the unlock order are open in the save the game starts from.
#include <gtest/gtest.h>

#include <memory>

#include "level/stations/ProductSender.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/e2e/LevelSave.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/boat/WeaponBoatFlow.hpp"
#include "world/fish/FishFlow.hpp"
#include "world/fish/FishGenerator.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using Brackwell::Dockmere::Testing::GameDriver;

class FishingBoatGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both records are written before Boot so that the game finds them when it loads. The
        // function takes a number of spots, not an index, hence the + 1: passing FishingSpotIndex
        // itself would leave the fishing spot closed.
        Testing::SaveOrderedSpotsOpen(Driver.DataDir(), Testing::FishingSpotIndex + 1);
        // More than the boat's first upgrade costs (80).
        Testing::SaveMoney(Driver.DataDir(), 100);
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
        gameplay = Driver.Session().Context().SceneContainer(*Driver.Engine().FindScene("Gameplay"));
        ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
        Driver.Session().RunFrames(2);
    }
    // Lets go of the scene's container while the driver and its game are still up.
    void TearDown() override { gameplay.reset(); }

    // Returns a value, so it cannot use a fatal ASSERT, which needs a void function. A missing
    // object is recorded as a failure with its path and the origin is returned, so the test goes
    // on to its next assertion instead of crashing.
    Vector3 At(const char* path) const {
        GameObject* object = Driver.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetTransform().Position() : Vector3(0.0f);
    }

    GameDriver Driver;
    std::shared_ptr<Container> gameplay;
};

TEST_F(FishingBoatGameTest, ThePlayerCatchesAFishWithTheBoatAndTheSushiKitchenCooksIt) {
    GameObject* boatObject = Driver.Find("Harbour/FishPier/Boat");
    ASSERT_NE(boatObject, nullptr) << "the fish pier moors a boat";
    auto* boat = boatObject->GetComponent<Boat::WeaponBoatFlow>();
    ASSERT_NE(boat, nullptr);
    ASSERT_NE(boat->View(), nullptr);
    // Looked up twice so that a missing shoal ends as a null pointer and a readable failure, not
    // as a call through null.
    auto* shoal = Driver.Find("Harbour/FishShoal") ? Driver.Find("Harbour/FishShoal")->GetComponent<Fishing::FishGenerator>() : nullptr;
    ASSERT_NE(shoal, nullptr) << "fish swim off the pier";
    EXPECT_GE(shoal->CurrentFishCount(), 1) << "the first fish swims from the start";
    GameObject* kitchenObject = Driver.Find("Level/SushiKitchen");
    ASSERT_NE(kitchenObject, nullptr);
    auto* kitchen = Driver.Find("Level/SushiKitchen/CounterPad")->GetComponent<Level::ProductSender>();
    ASSERT_NE(kitchen, nullptr);
    // Remembered so that the later check asks for an increase and does not depend on the kitchen
    // starting empty.
    const int sushiBefore = kitchen->ProductsAmountProp().Value();

    auto player = gameplay->Resolve<Gameplay::Player::IPlayerCharacterService>();
    auto* character = player->Character();
    ASSERT_NE(character, nullptr);
    auto walker = [&] { return character->GetTransform().Position(); };
    // Once aboard, it is the boat that is steered, so the trips at sea are measured by the boat's
    // position and the walks by the character's.
    auto sailor = [&] { return boatObject->GetTransform().Position(); };
    const auto fish = boat->FishId();

    // Up to the pad, then onto it: the player is seated as it steps on.
    ASSERT_TRUE(Driver.WalkTo("Harbour/FishPier/BoardingZone", 2.5f, 40.0));
    // Stopping 2.5 units short must not board the player yet; this shows that boarding comes from
    // stepping onto the pad and not from being near it.
    EXPECT_FALSE(boat->IsAboard());
    // The direction is worked out once, from where the player stands now, and held until the
    // release. This works because the remaining stretch is short and straight.
    ASSERT_TRUE(Driver.HoldJoystickToward(walker(), At("Harbour/FishPier/BoardingZone")));
    ASSERT_TRUE(Driver.WaitUntil([&] { return boat->IsAboard(); }, 3.0, "the player boards"));
    // Released as soon as the player is aboard, so that the held direction does not carry on into
    // the boat trip.
    Driver.ReleaseJoystick();
    EXPECT_EQ(character->GetTransform().Parent(), &boat->View()->GetPlayerPositionOnBoat()) << "seated in the boat";

    // The nearest fish now, by the time the boat gets there it may be one of several.
    GameObject* target = nullptr;
    // Children without a FishFlow are passed over; of the rest, the last one in the list ends up
    // as the target.
    for (GameObject* child : Driver.Find("Harbour/FishShoal")->Children()) {
        if (child->GetComponent<Fishing::FishFlow>()) target = child;
    }
    ASSERT_NE(target, nullptr);
    // A copy of the position at this moment. The boat heads for this point and does not follow the
    // fish as it swims, so the catch is waited for separately after arriving.
    const Vector3 fishAt = target->GetTransform().Position();
    const int fishBefore = shoal->CurrentFishCount();
    ASSERT_TRUE(Driver.SteerAlong({fishAt}, sailor, 0.8f, 30.0));
    ASSERT_TRUE(Driver.WaitUntil([&] { return boat->View()->CountOfProducts(fish) >= 1; }, 3.0, "a fish is caught"));
    // Equality passes as well: with 3 fish before, both 2 and 3 are accepted afterwards, but not
    // 4.
    EXPECT_LE(shoal->CurrentFishCount(), fishBefore) << "the caught fish frees its place in the shoal";

    ASSERT_TRUE(Driver.SteerAlong({At("Harbour/FishPier/Mooring")}, sailor, 1.5f, 30.0))
        << "the boat is at " << sailor().x << ", " << sailor().z;
    Driver.ReleaseJoystick();
    // Landing takes some time at rest, so it is waited for and not checked on arrival.
    ASSERT_TRUE(Driver.WaitUntil([&] { return !boat->IsAboard(); }, 4.0, "resting at the pier lands the player"));
    // The hand-over starts after the landing and moves fish singly. The first wait needs one fish
    // on the stack; the one after it needs the boat to be empty, which takes longer if several
    // were caught.
    ASSERT_TRUE(Driver.WaitUntil([&] { return character->ProductsStack().CountOf(fish) >= 1; }, 3.0,
                                 "the catch moves onto the player's stack"));
    EXPECT_TRUE(Driver.WaitUntil([&] { return boat->View()->CountOfProducts(fish) == 0; }, 2.0,
                                 "every fish moves, one per receive interval"));

    ASSERT_TRUE(Driver.WalkTo("Level/SushiKitchen/FishDrop/Pad", 0.4f, 30.0));
    Driver.ReleaseJoystick();
    // Waits for the first new sushi before looking at the stack, since cooking can begin while the
    // player is still dropping the remaining fish. The player has to stay on the pad for both
    // waits.
    ASSERT_TRUE(Driver.WaitUntil([&] { return kitchen->ProductsAmountProp().Value() > sushiBefore; }, 6.0,
                                 "the sushi kitchen cooks the fish"));
    EXPECT_TRUE(Driver.WaitUntil([&] { return character->ProductsStack().CountOf(fish) == 0; }, 3.0,
                                 "the player drops every fish, one at a time"));
}

// Two trips: the joystick let go well before the mooring, then as the boat
// reaches it. Ashore with nothing pressed, the player stays where it was put.
TEST_F(FishingBoatGameTest, ThePlayerPutAshoreWithTheJoystickReleasedStandsStill) {
    auto* boat = Driver.Find("Harbour/FishPier/Boat")->GetComponent<Boat::WeaponBoatFlow>();
    ASSERT_NE(boat, nullptr);
    auto player = gameplay->Resolve<Gameplay::Player::IPlayerCharacterService>();
    auto* character = player->Character();
    ASSERT_NE(character, nullptr);
    GameObject* boatObject = &boat->GetGameObject();
    auto walker = [&] { return character->GetTransform().Position(); };
    auto sailor = [&] { return boatObject->GetTransform().Position(); };
    const Vector3 mooring = At("Harbour/FishPier/Mooring");

    // Each pass is a whole trip: walk, board, catch, return and land. The second starts from
    // wherever the first put the player ashore, so it also shows that the boat can be boarded
    // again.
    for (const float letGoAt : {3.0f, 1.0f}) {
        // Adds the distance to every failure message, since both passes run the same lines.
        SCOPED_TRACE(letGoAt);
        ASSERT_TRUE(Driver.WalkTo("Harbour/FishPier/BoardingZone", 2.5f, 40.0));
        ASSERT_TRUE(Driver.HoldJoystickToward(walker(), At("Harbour/FishPier/BoardingZone")));
        ASSERT_TRUE(Driver.WaitUntil([&] { return boat->IsAboard(); }, 3.0, "the player boards"));
        GameObject* target = nullptr;
        for (GameObject* child : Driver.Find("Harbour/FishShoal")->Children()) {
            if (child->GetComponent<Fishing::FishFlow>()) target = child;
        }
        ASSERT_NE(target, nullptr);
        // The boat goes out to a fish first so that it truly leaves the mooring; the return leg
        // then has some way to cover.
        ASSERT_TRUE(Driver.SteerAlong({target->GetTransform().Position()}, sailor, 0.8f, 30.0));
        // Here the last number is what the test varies: the steering lets go once the boat is
        // within 3 units of the mooring on the first trip and 1 on the second.
        ASSERT_TRUE(Driver.SteerAlong({mooring}, sailor, letGoAt, 20.0));
        // Guards the premise of the test: if the finger were still down, the player walking off
        // after landing would prove nothing.
        ASSERT_FALSE(Driver.Session().Pointer()->Held());
        // From up to 3 units away, the boat has to finish the trip and come to rest with nobody
        // steering, so the limit is longer than the 4 seconds of the other test.
        ASSERT_TRUE(Driver.WaitUntil([&] { return !boat->IsAboard(); }, 6.0, "resting at the pier lands the player"));

        // Taken just after the landing, so the jump from the seat to the pier is not counted as
        // walking.
        const Vector3 ashore = walker();
        Driver.Session().RunFor(3.0);
        const Vector3 later = walker();
        // Height is left out, so settling onto the ground does not count. A drift of 0.03 in both
        // x and z gives about 0.042 and passes; 0.04 in both gives about 0.057 and fails.
        EXPECT_LT(glm::length(Vector3(later.x - ashore.x, 0.0f, later.z - ashore.z)), 0.05f)
            << "the player walked from " << ashore.x << ", " << ashore.z << " to " << later.x << ", " << later.z
            << " with the joystick released";
        // The next trip must not begin while fish are still passing from the boat to the player.
        ASSERT_TRUE(Driver.WaitUntil([&] { return !boat->IsGivingFish(); }, 5.0, "the hand-over ends"));
    }
}

TEST_F(FishingBoatGameTest, TheBoatsUpgradeSpotPaysTheNextLevelAndTheBoatComesBackAsATrawler) {
    auto* boat = Driver.Find("Harbour/FishPier/Boat")->GetComponent<Boat::WeaponBoatFlow>();
    ASSERT_NE(boat, nullptr);
    ASSERT_NE(boat->View(), nullptr);
    EXPECT_EQ(boat->View()->Capacity(), 3) << "the boat starts at its first level";
    ASSERT_NE(boat->View()->ActiveSkin(), nullptr);
    EXPECT_EQ(boat->View()->ActiveSkin()->GetGameObject().Name(), "Dinghy");
    // Gives -1 when the wallet has no Money entry, which the check against 80 then rejects. It is
    // written -1LL because all returns of a lambda without a stated type must have the same type
    // as Amount.
    auto money = [&] {
        for (const auto& entry : Driver.Session().Wallet())
            if (entry.Currency == "Money") return entry.Amount;
        return -1LL;
    };
    const long long before = money();
    // Without this guard, a wallet too small for the price would show up later as a timeout at the
    // spot, which says little about the cause.
    ASSERT_GE(before, 80) << "the wallet covers the boat's first upgrade";

    ASSERT_TRUE(Driver.WalkTo("Harbour/UpgradeSpots/FishingBoatUpgradeSpot", 0.4f, 40.0));
    ASSERT_TRUE(Driver.StandStill(0.2));
    // The level is read through the capacity, 3 at the first level and 6 at the next. Waiting for
    // it first means the payment is complete when the wallet is compared: 100 would become 20.
    ASSERT_TRUE(Driver.WaitUntil([&] { return boat->View()->Capacity() == 6; }, 5.0, "the spot raises the boat's level"));
    EXPECT_EQ(money(), before - 80);
    // The hull changes later than the capacity, so it has a wait of its own. A moment with no
    // active skin counts as not yet, which keeps the name from being read through null.
    ASSERT_TRUE(Driver.WaitUntil(
        [&] { return boat->View()->ActiveSkin() && boat->View()->ActiveSkin()->GetGameObject().Name() == "Trawler"; }, 5.0,
        "the camera visits the boat as it changes hull"));
    // An event that already came during the waits above is accepted too, so it does not matter
    // whether it is sent at the payment or at the change of hull.
    ASSERT_TRUE(Driver.WaitForEvent("Upgrade", 5.0));
}

} // namespace

// One whole flight of the shipped harbour's first departure area: the seats
// are filled through the area (as the gate and boarding would), the player
// loads the suitcase, the flight becomes ready, the player fills the launch
// pad, the plane flies its cut-scene while the player cannot move, the
// counters fall, and the reward pile's coins pay the wallet with a toast when
// the player collects them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/sounds/SoundIdAsset.hpp"
#include "platform/text/Guid.hpp"
#include "game/session/RecordingAnalyticsSdk.hpp"
#include "level/departures/DepartureLevelServiceExtension.hpp"
#include "level/departures/DepartureRewardPresenter.hpp"
#include "shell/review/GameplayRateAppPresenter.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Log.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/timeline/TimelineAsset.hpp"
#include "platform/timeline/TimelinePlayer.hpp"
#include "shell/settings/FlightConditions.hpp"
#include "shell/settings/FlightProductCondition.hpp"
#include "level/departures/DepartureArea.hpp"
#include "level/departures/DepartureAreaProductSender.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "platform/services/AnalyticsDictionary.hpp"
#include "platform/ui/Text.hpp"
#include "shell/input/MotionInputRegistry.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "shell/startup/TotalDeparturesStartedService.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Level::Departures;
using Brackwell::Dockmere::Departures::TotalDeparturesStartedService;
using Brackwell::Dockmere::Gameplay::Player::IPlayerCharacterService;
using Brackwell::Dockmere::Input::MotionInputRegistry;
using Brackwell::Dockmere::Products::ProductPersistenceId;
using Brackwell::Dockmere::Testing::GameDriver;

// Flies the area's plane in the booted game and checks the state it leaves behind. The helpers
// form a sequence: Resolve follows each boot, ReadyAFlight meets the tutorial flight's conditions,
// Launch needs the pad that a ready flight shows, and the tests then wait for the reported
// completion. Besides the plain flight, the tests replace the timeline asset to get a flight with
// no end marker and one that cannot start. The last one calls the counter and reward steps
// directly with amounts the tutorial flight does not give, then restarts the game to read the
// saved pile.
class DepartureFlightTest : public ::testing::Test {
protected:
    GameDriver Driver;
    std::shared_ptr<IPlayerCharacterService> Player;
    std::shared_ptr<MotionInputRegistry> MotionInput;
    std::shared_ptr<TotalDeparturesStartedService> TotalDepartures;
    std::shared_ptr<Brackwell::Dockmere::Level::ILevelService> Level;
    // Borrowed from the running game: a restart leaves it stale until Resolve looks the area up
    // again.
    DepartureArea* Area = nullptr;

    void SetUp() override {
        Driver.Boot();
        Resolve();
    }
    // Gameplay services are not kept across a restart: the next session resolves its own.
    void Relaunch() {
        // The fixture's shared pointers are dropped before Close, so they do not keep services of
        // the old session alive beyond it.
        Player.reset();
        MotionInput.reset();
        TotalDepartures.reset();
        Level.reset();
        Driver.Close();
        // The same Driver boots again and finds what the earlier session saved, which is how the
        // pile's count can be checked across a restart.
        Driver.Boot();
        Resolve();
    }
    void Resolve() {
        // The scene lookup below is dereferenced without a check, so gameplay must have been
        // reached first.
        ASSERT_TRUE(Driver.WaitForGameplay());
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        auto scope = Driver.Session().Context().SceneContainer(*gameplay);
        Player = scope->Resolve<IPlayerCharacterService>();
        MotionInput = scope->Resolve<MotionInputRegistry>();
        TotalDepartures = scope->Resolve<TotalDeparturesStartedService>();
        Level = scope->Resolve<Brackwell::Dockmere::Level::ILevelService>();
        // Resolved just to prove the binding; the result is not kept.
        ASSERT_NE(scope->Resolve<Brackwell::Dockmere::RateApp::GameplayRateAppPresenter>(), nullptr) << "the review prompt is bound";
        GameObject* area = Driver.Find("Level/DepartureAreaA");
        ASSERT_NE(area, nullptr);
        Area = area->GetComponent<DepartureArea>();
        ASSERT_NE(Area, nullptr);
    }

    std::shared_ptr<const ProductPersistenceId> Product(const std::string& name) const {
        return Driver.IdAsset<ProductPersistenceId>(name);
    }
    Vector3 Where() const { return Player->Character()->GetTransform().Position(); }
    Vector3 At(const char* path) const { return Driver.PositionOf(path); }
    bool IsActive(const char* path) const { return Driver.IsActive(path); }
    long long Money() const { return Driver.WalletAmount("Money"); }
    // A tutorial flight made ready: the seat filled through the area, the
    // suitcase loaded by the player.
    void ReadyAFlight(int readyBefore) {
        // A seat is reserved before it is taken, the order boarding follows; the direct calls
        // spare the test a wait for a walking passenger.
        Area->ReserveSeat();
        Area->TakeSeat();
        Player->Character()->ProductsStack().Push({Product("Luggage"), false});
        ASSERT_TRUE(Driver.SteerAlong({At("Level/DepartureAreaA/LoadingZone")}, [this] { return Where(); }, 0.5f, 20.0));
        // Waits for one report more than there were before. For a second flight, readyBefore is 1
        // and the wait asks for 2, so the first flight's report cannot satisfy it.
        ASSERT_TRUE(Driver.WaitForEvent("DepartureReady", 3.0, readyBefore + 1));
    }
    void Launch() {
        ASSERT_TRUE(Driver.WaitUntil([&] { return IsActive("Level/DepartureAreaA/LaunchPad/Pad"); }, 1.0, "the launch pad shown"));
        ASSERT_TRUE(Driver.SteerAlong({At("Level/DepartureAreaA/LaunchPad")}, [this] { return Where(); }, 0.4f, 20.0));
        // Without the release the player would walk on across the pad, and the pad drains as soon
        // as he leaves it.
        Driver.ReleaseJoystick();
        ASSERT_TRUE(Driver.WaitUntil([&] { return Area->IsFlightPlaying(); }, 2.5, "the launch"));
    }
    const AnalyticsDictionary* Params(const char* event) const {
        const auto* report = Driver.Analytics().Find(event);
        // Null when the event was not reported; otherwise the pointer looks into the recorded
        // report and does not own it.
        return report ? &report->Params : nullptr;
    }
};

// A single run in which each step starts from the state the former one left, from the hidden pad
// to the emptied pile.
TEST_F(DepartureFlightTest, OneWholeFlightFromBoardingToTheCollectedReward) {
    ASSERT_NE(Area->Flow(), nullptr) << "the area runs its departure cycle";
    ASSERT_NE(Area->ButtonPresenter(), nullptr);
    ASSERT_NE(Area->FlightTimeline(), nullptr);
    auto* pileSender = Driver.Find("Level/DepartureAreaA/RewardPile")->GetComponent<DepartureAreaProductSender>();
    ASSERT_NE(pileSender, nullptr);
    const auto luggage = Product("Luggage");
    const auto money = Product("Money");
    ASSERT_TRUE(luggage && money);
    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    Driver.Session().RunFrames(2);
    // The payout is checked as a difference, so the test does not depend on the money the game
    // starts with.
    const long long moneyBefore = Money();
    EXPECT_FALSE(IsActive("Level/DepartureAreaA/LaunchPad/Pad")) << "the launch pad waits hidden";
    // The first of three looks at this switch: on now, off once the flight is ready, on again
    // after the return.
    EXPECT_TRUE(Area->ProductsLoading()->IsEnabled());

    // The tutorial flight: one passenger, one suitcase.
    Area->ReserveSeat();
    Area->TakeSeat();
    Player->Character()->ProductsStack().Push({luggage, false});
    ASSERT_TRUE(Driver.SteerAlong({At("Level/DepartureAreaA/LoadingZone")}, [this] { return Where(); }, 0.5f, 20.0));
    ASSERT_TRUE(Driver.WaitForEvent("DepartureReady", 3.0));
    const AnalyticsDictionary* ready = Params("DepartureReady");
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->Get<std::string>("Name"), "DepartureAreaA");
    // This 100 is the sum the player gets in the end: it lands as 10 coins, and each pays 10.
    EXPECT_EQ(ready->Get<std::int32_t>("Amount"), 100) << "the first level's flight reward";
    EXPECT_EQ(ready->Get<std::int32_t>("Level"), 0);
    EXPECT_FALSE(Area->ProductsLoading()->IsEnabled()) << "loading stops from the ready flight until it returns";
    ASSERT_TRUE(Driver.WaitUntil([&] { return IsActive("Level/DepartureAreaA/LaunchPad/Pad"); }, 1.0, "the launch pad shown"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return !IsActive("Level/DepartureAreaA/Board/Panel"); }, 1.0, "the board hidden"));

    // The level-wide mid-flight signal the review prompt would wait for.
    int midFlightPoints = 0;
    // Subscribed before the launch so that the flight's point cannot be missed; the count is
    // checked after the return, where a repeated signal would show as 2.
    Disposable points = DepartureLevelServiceExtension::ObserveUnlockedDepartureAreaTimelinePoints(Level).Subscribe(
        [&](const Unit&) { ++midFlightPoints; });

    // The pad fills under the player (one fill unit a second) and launches.
    const Vector3 pad = At("Level/DepartureAreaA/LaunchPad");
    ASSERT_TRUE(Driver.SteerAlong({pad}, [this] { return Where(); }, 0.4f, 20.0));
    Driver.ReleaseJoystick();
    ASSERT_TRUE(Driver.WaitUntil(
        [&] {
            // The window catches the pad while it is filling. At one unit a second, 0.2 to 0.9
            // lasts about 0.7 s, and the upper bound leaves time to step off before the launch.
            const float fill = Area->ButtonPresenter()->FillAmountProp().Value();
            return fill > 0.2f && fill < 0.9f;
        },
        1.5, "the pad half filled"));
    // Stepping off drains it within 0.3 s; stepping back on fills it again from there.
    const Vector3 off = pad + Vector3(0.0f, 0.0f, 2.5f);
    ASSERT_TRUE(Driver.SteerAlong({off}, [this] { return Where(); }, 0.4f, 10.0));
    Driver.ReleaseJoystick();
    // The exact comparison is met only if the drain ends at zero itself and not merely close to
    // it.
    ASSERT_TRUE(Driver.WaitUntil([&] { return Area->ButtonPresenter()->FillAmountProp().Value() == 0.0f; }, 0.6, "the pad drained"));
    // A fill broken off halfway must not launch anything, not even late.
    EXPECT_FALSE(Area->IsFlightPlaying());
    ASSERT_TRUE(Driver.SteerAlong({pad}, [this] { return Where(); }, 0.4f, 10.0));
    Driver.ReleaseJoystick();
    ASSERT_TRUE(Driver.WaitUntil([&] { return Area->IsFlightPlaying(); }, 2.0, "the launch"));
    EXPECT_EQ(TotalDepartures->CountProp().Value(), 1) << "the departure is counted as it starts";
    // At least one, because something else may hold a block as well during the flight; after the
    // return the count must be exactly 0.
    EXPECT_GE(MotionInput->BlocksCount(), 1) << "the player is held during the flight";
    // The parked plane and the flying one are separate objects that trade places: one is hidden
    // and the other shown at the launch, and the reverse is checked after the return.
    EXPECT_FALSE(IsActive("Level/DepartureAreaA/Aircraft")) << "the parked plane left";
    ASSERT_TRUE(Driver.WaitUntil([&] { return IsActive("Level/DepartureAreaA/Flight/Plane"); }, 0.5, "the flying plane"));
    // Both starting points are taken before the two seconds run, so the distances below measure
    // this stretch of the flight alone.
    const Vector3 onStand = At("Level/DepartureAreaA/Flight/Plane");
    const Vector3 before = Where();
    // The stick is pushed on purpose: a player who stands still without any input would prove
    // nothing about the block.
    ASSERT_TRUE(Driver.HoldJoystick({1.0f, 0.0f}));
    Driver.Session().RunFor(2.0);
    // The stick is still held, so a zero here means the block works on the input value itself,
    // before it reaches the character.
    EXPECT_EQ(MotionInput->CalculateInputValue(), (Vector2{0.0f, 0.0f})) << "movement is blocked";
    EXPECT_LT(glm::length(Where() - before), 0.3f) << "the player stays put";
    EXPECT_GT(glm::length(At("Level/DepartureAreaA/Flight/Plane") - onStand), 3.0f) << "the plane flies its path";
    EXPECT_FALSE(Area->CanReserveSeat());
    // Let go before the return; otherwise the player would run off as soon as the block is lifted.
    Driver.ReleaseJoystick();

    // The return: counters down, the area back, the player free.
    ASSERT_TRUE(Driver.WaitForEvent("DepartureComplete", 10.0));
    const AnalyticsDictionary* complete = Params("DepartureComplete");
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->Get<std::string>("Name"), "DepartureAreaA");
    EXPECT_EQ(complete->Get<std::int32_t>("Amount"), 100);
    EXPECT_EQ(complete->Get<std::int32_t>("Level"), 0);
    EXPECT_EQ(MotionInput->BlocksCount(), 0) << "the block is released";
    EXPECT_EQ(midFlightPoints, 1) << "the flight passed its mid-flight point once";
    // The handler writes to a local counter by reference, so the subscription ends once the count
    // has been read.
    points.Dispose();
    EXPECT_FALSE(Area->IsFlightPlaying());
    EXPECT_EQ(Area->Seats()->TakenCountProp().Value(), 0);
    // Checked apart from the taken count: with a single seat, a reservation left behind would
    // leave none for the next passenger.
    EXPECT_EQ(Area->Seats()->ReservedCountProp().Value(), 0);
    EXPECT_EQ(Area->ProductConditionStatesStorage()->GetConditionStateProp(luggage).Value().CurrentValue(), 0);
    EXPECT_TRUE(Area->ProductsLoading()->IsEnabled());
    EXPECT_TRUE(IsActive("Level/DepartureAreaA/Aircraft"));
    EXPECT_FALSE(IsActive("Level/DepartureAreaA/Flight/Plane"));
    EXPECT_TRUE(IsActive("Level/DepartureAreaA/Board/Panel"));

    // The reward: 100 / 10 coins land on the pile two seconds later.
    auto& pile = *Driver.Find("Level/DepartureAreaA/RewardPile/Pile")->GetComponent<Brackwell::Dockmere::ItemsStacking::ProductsStack>();
    ASSERT_TRUE(Driver.WaitUntil([&] { return pile.CountOf(money) == 10; }, 3.0, "ten coins on the pile"));
    // The coins on the pile and the saved number are separate records. A restart rebuilds the pile
    // from the saved one, so they have to rise together.
    EXPECT_EQ(pileSender->ProductsAmountProp().Value(), 10) << "the saved pile count rose with the pile";
    EXPECT_EQ(Money(), moneyBefore) << "nothing is paid before the pile is collected";

    ASSERT_TRUE(Driver.SteerAlong({At("Level/DepartureAreaA/RewardPile/Zone")}, [this] { return Where(); }, 0.5f, 20.0));
    Driver.ReleaseJoystick();
    // 10 coins at 10 each make 100, the amount the ready event reported.
    ASSERT_TRUE(Driver.WaitUntil([&] { return Money() == moneyBefore + 100; }, 3.0, "the wallet paid items x multiplier"));
    // Were the saved count to stay at 10, the next launch would bring back coins that have already
    // been paid.
    EXPECT_EQ(pileSender->ProductsAmountProp().Value(), 0);
    // The false lets the lookup find hidden objects too, as the toast may be over by the time the
    // wallet is paid.
    auto* label = Driver.Find("Level/DepartureAreaA/RewardPile/View/Toast/Show/Move/Label", false);
    ASSERT_NE(label, nullptr);
    // Looks for the number within the text, so a sign or icon around it does not matter.
    EXPECT_NE(label->GetComponent<Text>()->GetText().find("100"), std::string::npos) << "the toast shows the amount paid";
    // The return set the seat and the suitcase back to 0, so the area must not report ready again
    // by itself.
    EXPECT_EQ(Driver.Analytics().Count("DepartureReady"), 1) << "the tutorial flight needs a new passenger first";
}

// Takes away the two things a flight could wrongly depend on and flies twice, so that anything the
// first flight leaves behind shows in the second.
TEST_F(DepartureFlightTest, AFlightWithoutItsEndMarkerOrItsTakeOffSoundStillReturnsAndFreesThePlayer) {
    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    DepartureFlightTimeline* timeline = Area->FlightTimeline();
    ASSERT_NE(timeline, nullptr);
    // A timeline without any marker leaves the flight nothing but the timeline's own stop to tell
    // it that it is over.
    timeline->Director()->SetAsset(std::make_shared<const TimelineAsset>(2.0f, std::vector<TimelineMarker>{}));
    using Brackwell::Utils::Sounds::SoundIdAsset;
    std::vector<std::shared_ptr<const SoundIdAsset>> sounds{std::make_shared<const SoundIdAsset>(
        "NotInTheSoundList", SoundIdAsset::KindName, Guid::Parse("d2000000-0000-4000-8000-000000000001"))};
    // SetField finds the field by its name in text, so a renamed field is not caught by the
    // compiler here.
    SetField(*timeline, "PlaneSkinToDepartureSound", sounds);
    // Opened before the flight so that the warning given at take-off is captured.
    LogCapture capture;
    ReadyAFlight(0);
    Launch();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "NotInTheSoundList")) << "the missing sound is only a warning";
    ASSERT_TRUE(Driver.WaitForEvent("DepartureComplete", 4.0)) << "the stopped timeline ends the flight";
    // From here on the same state is asked for as after an ordinary return: player free, parked
    // plane and board shown, loading on.
    EXPECT_EQ(MotionInput->BlocksCount(), 0);
    EXPECT_FALSE(Area->IsFlightPlaying());
    EXPECT_TRUE(IsActive("Level/DepartureAreaA/Aircraft"));
    EXPECT_TRUE(IsActive("Level/DepartureAreaA/Board/Panel"));
    EXPECT_TRUE(Area->ProductsLoading()->IsEnabled());
    // The counterpart to the warning above: neither the unknown sound nor the missing marker may
    // be logged as an error.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);

    // The next flight goes the same way.
    ReadyAFlight(1);
    Launch();
    // The 2 asks for the second completion; the first is already recorded and would end a plain
    // wait at once.
    ASSERT_TRUE(Driver.WaitForEvent("DepartureComplete", 4.0, 2));
    EXPECT_EQ(TotalDepartures->CountProp().Value(), 2);
    EXPECT_EQ(MotionInput->BlocksCount(), 0);
}

// Covers the failure after the launch has begun: the cycle has already counted the departure and
// has to undo what it did to the area and the player.
TEST_F(DepartureFlightTest, AFlightThatCannotTakeOffLeavesTheAreaShownAndThePlayerFree) {
    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    // Without an asset the director has nothing to play, so the cycle fails at take-off, not while
    // the pad fills.
    Area->FlightTimeline()->Director()->SetAsset(nullptr);
    LogCapture capture;
    ReadyAFlight(0);
    ASSERT_TRUE(Driver.WaitUntil([&] { return IsActive("Level/DepartureAreaA/LaunchPad/Pad"); }, 1.0, "the launch pad shown"));
    ASSERT_TRUE(Driver.SteerAlong({At("Level/DepartureAreaA/LaunchPad")}, [this] { return Where(); }, 0.4f, 20.0));
    Driver.ReleaseJoystick();
    // Launch() is not used because it waits for IsFlightPlaying, which a failed take-off may never
    // show. The departure is counted as it starts, so the count marks the launch here.
    ASSERT_TRUE(Driver.WaitUntil([&] { return TotalDepartures->CountProp().Value() == 1; }, 2.5, "the launch"));
    // Gives the failed cycle half a second to finish its clean-up before the state is read.
    Driver.Session().RunFor(0.5);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no timeline to play")) << "the failed cycle is logged";
    EXPECT_EQ(MotionInput->BlocksCount(), 0) << "the player is not left frozen";
    EXPECT_FALSE(Area->IsFlightPlaying()) << "the gate serves again";
    EXPECT_TRUE(IsActive("Level/DepartureAreaA/Aircraft"));
    EXPECT_TRUE(IsActive("Level/DepartureAreaA/Board/Panel"));
    EXPECT_FALSE(IsActive("Level/DepartureAreaA/LaunchPad/Pad"));
    EXPECT_TRUE(Area->ProductsLoading()->IsEnabled());
    // The departure was counted, yet no completion may be reported for a flight that never flew.
    EXPECT_EQ(Driver.Analytics().Count("DepartureComplete"), 0);
}

// Calls the lowering of the counters and the presenting of the reward directly, with amounts the
// tutorial flight does not produce, and ends with a restart.
TEST_F(DepartureFlightTest, CountersFallOnlyAsFarAsTheyGoAndTheRewardPileGetsExactlyItsItems) {
    using Brackwell::Dockmere::Configs::FlightConditions;
    using Brackwell::Dockmere::Configs::FlightProductCondition;
    const auto luggage = Product("Luggage");
    const auto cargo = Product("Cargo");
    const auto money = Product("Money");
    ASSERT_TRUE(luggage && cargo && money);
    // Builds a condition by setting its fields by name, so the test can ask for amounts of its
    // own.
    auto condition = [](std::shared_ptr<const ProductPersistenceId> id, int amount) {
        FlightProductCondition c;
        SetField(c, "ProductPersistenceId", id);
        SetField(c, "Amount", amount);
        return c;
    };
    // A flight that took more than the counters hold, and a product the area no longer lists.
    FlightConditions flight;
    // 3 seats against the 1 taken below: plain subtraction would give -2, but the counter has to
    // stop at 0.
    SetField(flight, "SeatCount", 3);
    // Cargo stands first on purpose: if the unlisted product broke off the loop, luggage would
    // keep its 1. Its own 5 against 1 must end at 0, not at -4.
    SetField(flight, "ProductConditions", std::vector<FlightProductCondition>{condition(cargo, 2), condition(luggage, 5)});
    auto storage = Area->ProductConditionStatesStorage();
    // Raises the luggage counter to 1 without a walk to the loading zone.
    storage->IncrementConditionCurrentValue(luggage);
    Area->ReserveSeat();
    Area->TakeSeat();
    // Makes sure the area really does not list cargo; otherwise the unknown product would go
    // untested.
    ASSERT_FALSE(storage->HasConditionStateProp(cargo));
    EXPECT_NO_THROW(Area->Flow()->LowerCounters(flight));
    EXPECT_EQ(storage->GetConditionStateProp(luggage).Value().CurrentValue(), 0);
    EXPECT_EQ(Area->Seats()->TakenCountProp().Value(), 0);
    EXPECT_EQ(Area->Seats()->ReservedCountProp().Value(), 0);

    auto reward = Area->SubContainer()->Resolve<DepartureRewardPresenter>();
    auto& pile = *Driver.Find("Level/DepartureAreaA/RewardPile/Pile")->GetComponent<Brackwell::Dockmere::ItemsStacking::ProductsStack>();
    auto* pileSender = Driver.Find("Level/DepartureAreaA/RewardPile")->GetComponent<DepartureAreaProductSender>();
    // Zero and a negative amount take the same path: the task is complete when the call returns,
    // with no frame run in between.
    for (int nothing : {0, -3}) {
        auto task = reward->PresentRewardAsync(nothing);
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << nothing << " items return at once";
    }
    EXPECT_EQ(Driver.Find("Level/DepartureAreaA/RewardPile/BurstOrigin")->ChildCount(), 0u) << "no burst for nothing";

    auto task = reward->PresentRewardAsync(7);
    // Stops while the coins are still in the air, so the burst can be inspected and changed before
    // it settles.
    Driver.Session().RunFor(1.2);
    GameObject* origin = Driver.Find("Level/DepartureAreaA/RewardPile/BurstOrigin");
    ASSERT_EQ(origin->ChildCount(), 1u) << "the coins burst out";
    auto* burst = origin->Child(0).GetComponent<ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    // One particle for each item of the reward.
    EXPECT_EQ(burst->ParticleCount(), 7);
    // A hitch: most coins die before they settle.
    std::vector<Particle> particles;
    burst->GetParticles(particles);
    // Keeps 3 of the 7 particles. If the pile were fed by the coins that settle, 4 items would be
    // lost.
    burst->SetParticles(particles, 3);
    ASSERT_TRUE(Driver.WaitUntil([&] { return task.IsCompleted(); }, 2.0, "the presentation's end"));
    // The wait above asks just for an end; this checks that the task did not end in failure.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(pile.CountOf(money), 7) << "every item reaches the pile";
    EXPECT_EQ(pileSender->ProductsAmountProp().Value(), 7) << "the saved count rose by as many";
    // The burst object may outlive the task for a moment, so its removal is checked half a second
    // later.
    Driver.Session().RunFor(0.5);
    EXPECT_EQ(origin->ChildCount(), 0u) << "the burst is gone";

    // The uncollected pile comes back with the next launch, from its saved count.
    reward.reset();
    Relaunch();
    // Looked up anew, because pile, pileSender and origin refer to objects of the session that was
    // closed.
    auto* rebuilt = Driver.Find("Level/DepartureAreaA/RewardPile/Pile")->GetComponent<Brackwell::Dockmere::ItemsStacking::ProductsStack>();
    EXPECT_EQ(rebuilt->CountOf(money), 7);
    // Taken after the restart, so the difference below holds nothing but the pile's payout.
    const long long before = Money();
    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    ASSERT_TRUE(Driver.SteerAlong({At("Level/DepartureAreaA/RewardPile/Zone")}, [this] { return Where(); }, 0.5f, 20.0));
    Driver.ReleaseJoystick();
    // 7 coins at 10 each make 70: the rebuilt pile pays like one collected in the session that
    // earned it.
    ASSERT_TRUE(Driver.WaitUntil([&] { return Money() == before + 70; }, 3.0, "seven coins worth ten each"));
}

} // namespace

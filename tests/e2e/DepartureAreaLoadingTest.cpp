// The shipped harbour's first departure area: placed under the level root,
// registered by the level service and built into its own container; its board
// shows the tutorial flight's conditions, and the player, walked into the
// loading zone with two suitcases, hands over exactly the one the flight still
// needs while the board's cargo count rises.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/departures/DepartureArea.hpp"
#include "level/departures/DepartureAreaBoardingView.hpp"
#include "level/level/ILevelService.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/WorldLabel.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Level::Departures;
using Brackwell::Dockmere::Gameplay::Player::IPlayerCharacterService;
using Brackwell::Dockmere::Level::ILevelService;
using Brackwell::Dockmere::Products::ProductPersistenceId;
using Brackwell::Dockmere::Testing::GameDriver;

// Drives the booted game from outside: SetUp waits for gameplay, takes the player and level
// services from the Gameplay scene's container and looks up the area in the scene. The test then
// acts through the joystick, a button and direct calls on the area. Results are read on two sides,
// from the area's own state and from the text its board views show, so a broken link between the
// two fails the test. The single test is one continuous story: the loaded suitcase and the taken
// seat stay in the counters that later steps read, so the order of its blocks matters.
class DepartureAreaLoadingTest : public ::testing::Test {
protected:
    GameDriver Driver;
    std::shared_ptr<IPlayerCharacterService> Player;
    std::shared_ptr<ILevelService> Level;
    // Borrowed from its game object, so it is good only while the booted game runs.
    DepartureArea* Area = nullptr;

    void SetUp() override {
        Driver.Boot();
        // A fatal failure here or below ends SetUp, and googletest then skips the test body, so
        // the body can use Player, Level and Area without checking them again.
        ASSERT_TRUE(Driver.WaitForGameplay());
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        auto scope = Driver.Session().Context().SceneContainer(*gameplay);
        Player = scope->Resolve<IPlayerCharacterService>();
        Level = scope->Resolve<ILevelService>();
        GameObject* area = Driver.Find("Level/DepartureAreaA");
        ASSERT_NE(area, nullptr);
        Area = area->GetComponent<DepartureArea>();
        ASSERT_NE(Area, nullptr);
    }

    std::shared_ptr<const ProductPersistenceId> Product(const std::string& name) const {
        return Driver.IdAsset<ProductPersistenceId>(name);
    }
    // Read afresh at each call, so the lambdas handed to SteerAlong give the position of the
    // moment, not the one at the start of the walk.
    Vector3 Where() const { return Player->Character()->GetTransform().Position(); }
    // Found while hidden too: a ready flight hides the board.
    std::string Text(const char* path) const {
        GameObject* object = Driver.Find(path, false);
        auto* view = object ? object->GetComponent<DepartureAreaConditionView>() : nullptr;
        // A missing object or view turns into a text that matches no expectation, so the check
        // fails with a readable value.
        return view ? view->ShownText() : "<missing>";
    }
    std::string CargoRowText() const {
        auto* board = Driver.Find("Level/DepartureAreaA/Board")->GetComponent<DepartureAreaBoardingView>();
        const auto& rows = board->ProductConditionViews();
        // Any state other than one living row gives a marker such as "<0 rows>". While WaitUntil
        // polls, that counts as "not yet" and the wait goes on.
        if (rows.size() != 1 || !rows[0].second.Get()) return "<" + std::to_string(rows.size()) + " rows>";
        return rows[0].second.Get()->ShownText();
    }
};

TEST_F(DepartureAreaLoadingTest, ThePlayerCarriesLuggageIntoTheLoadingZoneAndTheBoardsCargoCountRises) {
    ASSERT_EQ(Level->Get<DepartureArea>().size(), 1u) << "the level service has the area in play";
    ASSERT_NE(Area->SubContainer(), nullptr) << "the area built its own container";
    ASSERT_NE(Area->GateCharacterQueue(), nullptr);
    EXPECT_EQ(Area->GateCharacterQueue()->Capacity(), 5);
    ASSERT_NE(Area->EquipmentPoint(), nullptr) << "the area's own equipment point before its gate";
    ASSERT_NE(Area->ProductLoadingQueue(), nullptr);
    EXPECT_EQ(Area->ProductLoadingQueue()->Places().size(), 3u) << "standing places for carrying assistants";
    const auto luggage = Product("Luggage");
    ASSERT_NE(luggage, nullptr);
    Driver.Session().RunFrames(2);

    // The tutorial flight: one passenger with one suitcase.
    EXPECT_EQ(Text("Level/DepartureAreaA/Board/Panel/Seats"), "Seats 0/1");
    EXPECT_EQ(CargoRowText(), "0/1");
    EXPECT_FALSE(Area->CanReserveSeat()) << "nobody stands in the gate officer's zone";

    auto& stack = Player->Character()->ProductsStack();
    // One suitcase more than the flight needs: the surplus shows later whether loading stops at
    // the target.
    stack.Push({luggage, false});
    stack.Push({luggage, false});
    ASSERT_EQ(stack.CountOf(luggage), 2);

    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    Driver.Session().RunFrames(2);
    const Vector3 zone = Driver.Find("Level/DepartureAreaA/LoadingZone")->GetTransform().Position();
    ASSERT_TRUE(Driver.SteerAlong({zone}, [this] { return Where(); }, 0.5f, 20.0));
    ASSERT_TRUE(Driver.WaitUntil([&] { return CargoRowText() == "1/1"; }, 3.0, "the board counts the loaded suitcase"));
    // The same count read from the area's state, so the "1/1" on the board is known to come with a
    // stored value of 1.
    EXPECT_EQ(Area->ProductConditionStatesStorage()->GetConditionStateProp(luggage).Value().CurrentValue(), 1);
    auto* board = Driver.Find("Level/DepartureAreaA/Board")->GetComponent<DepartureAreaBoardingView>();
    auto* floating = board->ProductConditionViews()[0].second.Get()->GetGameObject().GetComponent<WorldLabel>();
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->Text(), "Luggage 1/1") << "the window shows the row over the board";
    // True while the seats still stand at 0/1: this property speaks for the products alone, not
    // for the whole flight.
    EXPECT_TRUE(Area->ProductConditionStatesStorage()->GetAllConditionsMetProp().Value());

    // A further second with a suitcase still in hand gives a wrong second transfer time to happen;
    // checked at once, the count of 1 might only mean that it had not happened yet.
    Driver.Session().RunFor(1.0);
    EXPECT_EQ(stack.CountOf(luggage), 1) << "the flight needed one suitcase; the player keeps the other";
    EXPECT_EQ(CargoRowText(), "1/1");

    // Standing in the gate officer's spot lets the gate reserve the only seat.
    const Vector3 gate = Driver.Find("Level/DepartureAreaA/GateOfficerZone")->GetTransform().Position();
    ASSERT_TRUE(Driver.SteerAlong({gate}, [this] { return Where(); }, 0.4f, 20.0));
    // The same question was answered with false while nobody stood in the zone; the flight's
    // conditions have not changed the seats since, so the player's presence makes the difference.
    ASSERT_TRUE(Driver.WaitUntil([&] { return Area->CanReserveSeat(); }, 2.0, "someone at the gate"));
    // The flag is set by hand and no plane flies, which isolates its effect: the query and
    // TryReserveSeat answer false, while ReserveSeat throws.
    Area->SetFlightPlaying(true);
    EXPECT_FALSE(Area->CanReserveSeat()) << "no boarding while the flight plays";
    EXPECT_FALSE(Area->TryReserveSeat());
    EXPECT_THROW(Area->ReserveSeat(), InvalidOperation);
    Area->SetFlightPlaying(false);
    EXPECT_TRUE(Area->TryReserveSeat());
    // The first call has reserved the seat but nobody has taken it yet, so a reservation alone
    // already uses up the 1 seat.
    EXPECT_FALSE(Area->TryReserveSeat()) << "the tutorial flight has one seat";
    Area->TakeSeat();
    EXPECT_EQ(Text("Level/DepartureAreaA/Board/Panel/Seats"), "Seats 1/1");

    // The tutorial flight passed: the board shows level 1's flight 0.3 s after its effect, counts kept.
    Area->PrependingConditionsPassed()->SetValue(1);
    // No frame has run since SetValue, so this catches a board that changes its targets at once.
    EXPECT_EQ(Text("Level/DepartureAreaA/Board/Panel/Seats"), "Seats 1/1") << "targets change at the refresh";
    ASSERT_TRUE(Driver.WaitUntil([&] { return CargoRowText() == "1/4"; }, 2.0, "the board shows the level's conditions"));
    // The seat taken on the tutorial flight still counts; only the target went from 1 to 4.
    EXPECT_EQ(Text("Level/DepartureAreaA/Board/Panel/Seats"), "Seats 1/4");
}

} // namespace

// Area A's level bought in the shipped harbour: after the tutorial flight
// the player stands still on the level pad (hidden, like the assistant-
// upgrades pad, while the plane waits and flies), the level screen shows the next
// plane, reward, cargo and price, the buy button buys the level once, the
// cut-scene shows the new conditions on the board, and the level, the sign
// and the next flight's conditions come back after a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/departures/DepartureArea.hpp"
#include "level/departures/DepartureAreaLevelUpgradeScreen.hpp"
#include "level/departures/DepartureAreaLevelView.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "platform/services/AnalyticsDictionary.hpp"
#include "platform/ui/Text.hpp"
#include "shell/input/MotionInputRegistry.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/e2e/TutorialSave.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using namespace Brackwell::Dockmere::Level::Departures;
using Brackwell::Dockmere::Configs::DepartureAreaUpgradeKind;
using Brackwell::Dockmere::Gameplay::Player::IPlayerCharacterService;
using Brackwell::Dockmere::Input::MotionInputRegistry;
using Brackwell::Dockmere::Testing::GameDriver;

// The root of the screen's paths; ScreenText adds the rest. The tests take a null lookup of it as
// the screen being closed.
constexpr const char* Screen = "Hud/DepartureAreaLevelScreen";
constexpr const char* Zone = "Level/DepartureAreaA/LevelUp/Zone";
constexpr const char* AssistantsPad = "Level/AreaAAssistants/UpgradesZone";

// Fixture that starts from a save past the tutorial and can relaunch on the same data folder.
// Resolve fills the pointers after every boot, so SetUp and Relaunch share one way of getting at
// the running game.
class DepartureAreaLevelUpTest : public ::testing::Test {
protected:
    GameDriver Driver;
    // Shared ownership of services from the current launch, which is why Relaunch lets go of both
    // before it closes the driver.
    std::shared_ptr<IPlayerCharacterService> Player;
    std::shared_ptr<MotionInputRegistry> MotionInput;
    DepartureArea* Area = nullptr;

    // The save has to be written before Boot, because the launch reads it.
    void SetUp() override {
        // Past the tutorial: the tutorial keeps the level pad hidden until its
        // kiosk step.
        Testing::SaveTutorialAt(Driver.DataDir(), Testing::TutorialSteps);
        Driver.Boot();
        Resolve();
    }
    // The order matters: the services are released first so the test doesn't hold them past their
    // engine, then the driver closes and boots again. Area is a raw pointer, stale from Close
    // until Resolve sets it.
    void Relaunch() {
        Player.reset();
        MotionInput.reset();
        Driver.Close();
        Driver.Boot();
        Resolve();
    }
    // Waits for gameplay first, since the scene, its container and the area are looked up in the
    // running level.
    void Resolve() {
        ASSERT_TRUE(Driver.WaitForGameplay());
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        auto scope = Driver.Session().Context().SceneContainer(*gameplay);
        Player = scope->Resolve<IPlayerCharacterService>();
        MotionInput = scope->Resolve<MotionInputRegistry>();
        GameObject* area = Driver.Find("Level/DepartureAreaA");
        ASSERT_NE(area, nullptr);
        Area = area->GetComponent<DepartureArea>();
        ASSERT_NE(Area, nullptr);
    }

    std::shared_ptr<const Products::ProductPersistenceId> Product(const std::string& name) const {
        return std::dynamic_pointer_cast<const Products::ProductPersistenceId>(Driver.Session().Context().Content().Ids().Find(name));
    }
    // Gives the wallet's own component, not a copy of the amount, so SetValue on the result
    // changes the player's balance. The pointer stays null unless TryGet fills it.
    std::shared_ptr<Persistence::ProductPersistentComponent> Money() const {
        auto wallet = Driver.Session().Context().Project().Resolve<Products::ICommonProductStorage>();
        std::shared_ptr<Persistence::ProductPersistentComponent> money;
        wallet->TryGet(*Product("Money"), money);
        return money;
    }
    Vector3 Where() const { return Player->Character()->GetTransform().Position(); }
    Vector3 At(const std::string& path) const { return Driver.Find(path)->GetTransform().Position(); }
    // False for a missing object as well as a hidden one, and also when a parent is inactive. A
    // check that something is hidden therefore passes on a mistyped path too.
    bool IsActive(const std::string& path) const {
        GameObject* object = Driver.Find(path, false);
        return object && object->ActiveInHierarchy();
    }
    // A missing object or text component gives a marker string, so a comparison fails with a
    // readable message instead of a null dereference.
    std::string ScreenText(const std::string& path) const {
        GameObject* object = Driver.Find(std::string(Screen) + "/" + path);
        auto* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : std::string("<missing>");
    }
    std::string SignLevel() const {
        return Driver.Find(std::string(Zone) + "/Sign")->GetComponent<DepartureAreaLevelView>()->LevelText();
    }
    // Counts from zero, while the sign and the screen count from one: a value of 1 here shows as
    // "Level 2".
    int AreaLevel() const { return Area->Upgrades()->GetLevelProp(DepartureAreaUpgradeKind::AreaLevel).Value(); }

    // The tutorial flight: the seat filled through the area, the suitcase
    // loaded by the player, the pad filled, the flight back.
    void PlayTheTutorialFlight() {
        // The seat is reserved and taken directly on the area, in that order, so no passenger has
        // to walk up.
        Area->ReserveSeat();
        Area->TakeSeat();
        // The suitcase is put into the player's hands; the walk to the loading zone then delivers
        // it.
        Player->Character()->ProductsStack().Push({Product("Luggage"), false});
        ASSERT_TRUE(Driver.SteerAlong({At("Level/DepartureAreaA/LoadingZone")}, [this] { return Where(); }, 0.5f, 20.0));
        ASSERT_TRUE(Driver.WaitForEvent("DepartureReady", 3.0));
        // The pads follow the event rather than change with it, so their state is waited for
        // instead of checked at once.
        ASSERT_TRUE(Driver.WaitUntil([&] { return !IsActive(Zone); }, 1.0, "the level pad hidden while the plane waits"));
        ASSERT_TRUE(Driver.WaitUntil([&] { return !IsActive(AssistantsPad); }, 1.0, "the assistant-upgrades pad hidden too"));
        // The launch pad must be shown before the player is sent to it.
        ASSERT_TRUE(Driver.WaitUntil([&] { return IsActive("Level/DepartureAreaA/LaunchPad/Pad"); }, 1.0, "the launch pad shown"));
        ASSERT_TRUE(Driver.SteerAlong({At("Level/DepartureAreaA/LaunchPad")}, [this] { return Where(); }, 0.4f, 20.0));
        // Lets the player stand still on the pad while it fills.
        Driver.ReleaseJoystick();
        ASSERT_TRUE(Driver.WaitUntil([&] { return Area->IsFlightPlaying(); }, 2.5, "the launch"));
        // Checked while the flight is known to be playing, straight after the wait for it.
        EXPECT_FALSE(IsActive(Zone)) << "the level pad stays hidden during the flight";
        ASSERT_TRUE(Driver.WaitForEvent("DepartureComplete", 10.0));
        ASSERT_TRUE(Driver.WaitUntil([&] { return IsActive(Zone) && IsActive(AssistantsPad); }, 1.0, "both pads back after the flight"));
    }
};

// One purchase followed from the tutorial flight through the screen, the cut-scene and a restart,
// with level, money and flight conditions compared before and after.
TEST_F(DepartureAreaLevelUpTest, TheFirstLevelBoughtAfterAFlightRaisesTheNextFlightAndSurvivesARestart) {
    ASSERT_NE(Area->LevelScreenPresenter(), nullptr) << "area A has its level screen";
    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    Driver.Session().RunFrames(2);
    EXPECT_EQ(SignLevel(), "Level 1") << "the saved level 0 reads as level 1";
    PlayTheTutorialFlight();
    // The tutorial's quest counts the flight as passed; the level's flights follow.
    Area->PrependingConditionsPassed()->SetValue(1);
    // Fatal, because the figures below build on it: the luggage row's current value is this same
    // 4, and its next value is the 6 seats expected after the purchase.
    ASSERT_EQ(Area->FlightConditions()->SeatCountProp().Value(), 4) << "the first level's flight comes next";

    // A round balance set just before the purchase, so that the price can be read off exactly:
    // 1000 - 250 = 750.
    Money()->SetValue(1000);
    ASSERT_TRUE(Driver.SteerAlong({At(Zone)}, [this] { return Where(); }, 0.4f, 30.0));
    Driver.ReleaseJoystick();
    ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.Find(Screen) != nullptr; }, 3.0, "the level screen opens"));
    EXPECT_EQ(Driver.Analytics().Count("DepartureAreaUpgradesScreenShow"), 1);
    // At least one, as something else may hold the player too. After the cut-scene the count has
    // to be back at exactly zero.
    EXPECT_GE(MotionInput->BlocksCount(), 1) << "the player is held while the screen is open";
    EXPECT_EQ(ScreenText("Panel/Planes/Current/Title"), "Level 1");
    EXPECT_EQ(ScreenText("Panel/Planes/Next/Plane/Title"), "Level 2");
    EXPECT_EQ(ScreenText("Panel/Rows/Reward/Current"), "100");
    EXPECT_EQ(ScreenText("Panel/Rows/Reward/Next/Value"), "160");
    EXPECT_EQ(ScreenText("Panel/Rows/Luggage/Current"), "4");
    EXPECT_EQ(ScreenText("Panel/Rows/Luggage/Next/Value"), "6");
    EXPECT_EQ(ScreenText("Panel/Rows/Animal/Current"), "0") << "animals first come with the next level";
    EXPECT_EQ(ScreenText("Panel/Rows/Animal/Next/Value"), "2");
    // The mark goes with a product the current level doesn't ask for: animals go from 0 to 2 and
    // get it, luggage goes from 4 to 6 and doesn't.
    EXPECT_TRUE(IsActive(std::string(Screen) + "/Panel/Rows/Animal/New"));
    EXPECT_FALSE(IsActive(std::string(Screen) + "/Panel/Rows/Luggage/New"));
    EXPECT_FALSE(IsActive(std::string(Screen) + "/Panel/Rows/Sushi")) << "neither level asks for sushi";
    EXPECT_EQ(ScreenText("Panel/Planes/Next/Buy/Price"), "Buy 250");

    // Two clicks before the screen has gone buy one level.
    ASSERT_TRUE(Driver.PressButton(std::string(Screen) + "/Panel/Planes/Next/Buy"));
    // Pressed only if the screen can still be found, and the result is dropped because a refused
    // press is as good as an accepted one. What counts is checked below: one upgrade, paid once.
    if (Driver.Find(Screen)) (void)Driver.PressButton(std::string(Screen) + "/Panel/Planes/Next/Buy");
    ASSERT_TRUE(Driver.WaitForEvent("DepartureAreaUpgradesScreenHide", 3.0));
    const auto* hide = Driver.Analytics().Find("DepartureAreaUpgradesScreenHide");
    ASSERT_NE(hide, nullptr);
    // The event carries the reason for closing, which tells a purchase from a screen closed
    // without one.
    EXPECT_EQ(hide->Params.Get<std::string>("Placement"), "UpgradePerformed");
    EXPECT_EQ(AreaLevel(), 1);
    EXPECT_EQ(Money()->Value(), 750);
    // Together with the balance of 750 this shows that the second click bought nothing.
    EXPECT_EQ(Driver.Analytics().Count("DepartureAreaUpgrade"), 1);
    const auto* bought = Driver.Analytics().Find("DepartureAreaUpgrade");
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->Params.Get<std::int32_t>("Level"), 1);
    EXPECT_EQ(bought->Params.Get<std::int32_t>("Amount"), 250);

    // The cut-scene shows the new level on the sign and frees the player; the
    // screen stays shut while the player still stands on the pad.
    ASSERT_TRUE(Driver.WaitUntil([&] { return SignLevel() == "Level 2" && MotionInput->BlocksCount() == 0; }, 8.0,
                                 "the level-up cut-scene ends"));
    // The purchase has to replace the conditions already lined up for the next flight, 4 seats
    // before and 6 now, without another flight in between.
    EXPECT_EQ(Area->FlightConditions()->SeatCountProp().Value(), 6) << "the next flight asks the new level's seats";
    EXPECT_TRUE(Area->ProductConditionStatesStorage()->HasConditionStateProp(Product("Animal"))) << "and its animals";
    // Gives the pad a full second in which to reopen the screen by mistake while the player is
    // still on it.
    Driver.Session().RunFor(1.0);
    EXPECT_EQ(Driver.Find(Screen), nullptr) << "no reopening before the player leaves";

    // From here on Area, Player and MotionInput belong to the new launch, so what is read below
    // comes from the save and not from memory.
    Relaunch();
    EXPECT_EQ(AreaLevel(), 1);
    // Two frames for the sign to take up the loaded level before its text is read.
    Driver.Session().RunFrames(2);
    EXPECT_EQ(SignLevel(), "Level 2");
    // The same 6 as before the restart: the next flight follows from the saved level and the saved
    // count of passed conditions.
    EXPECT_EQ(Area->FlightConditions()->SeatCountProp().Value(), 6);
    EXPECT_EQ(Money()->Value(), 750);
}

} // namespace

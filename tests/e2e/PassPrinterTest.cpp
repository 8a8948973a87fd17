// The shipped harbour's boarding-pass printer and bin: the printer fills its
// tray, hands passes to the player standing on its pad, keeps its count in
// the save and lays the tray out again from it on the next launch; the bin
// takes what the player carries, reports each item as "Drop" and returns
// passes to the printer's tray.
#include <gtest/gtest.h>

#include "level/stations/ProductSender.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/player/IPlayerCharacterService.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace {

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Gameplay::Player::IPlayerCharacterService;
using Brackwell::Dockmere::ItemsStacking::ProductsStack;
using Brackwell::Dockmere::Level::ProductSender;
using Brackwell::Dockmere::Testing::GameDriver;

// The tests steer the player between the pads and compare separate views of the same passes: the
// sender's amount, the items on the tray and what the character carries. Launch fills in the
// pointers that the small helpers read, so it has to run before any of them, and Release clears
// them before the game is closed. One test follows the count through a save and a second launch,
// the other follows the passes into the bin and back to the tray.
constexpr const char* Printer = "Level/BoardingPassPrinter";
constexpr const char* Bin = "Level/ThrowAwayBin";
// This and the interval below are the test's own copies of the printer's settings, so a change to
// the shipped values has to be repeated here.
constexpr int TrayMax = 8;
constexpr double PrintInterval = 1.5;

class PassPrinterTest : public ::testing::Test {
protected:
    GameDriver Driver;

    // Called from each test rather than from SetUp, so that the restart test can run it again on
    // the same Driver. Sender and Tray point into the running scene and must be fetched anew after
    // every launch.
    void Launch() {
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        ASSERT_NE(gameplay, nullptr);
        Player = Driver.Session().Context().SceneContainer(*gameplay)->Resolve<IPlayerCharacterService>();
        ASSERT_NE(Player->Character(), nullptr);
        GameObject* printer = Driver.Find(Printer);
        ASSERT_NE(printer, nullptr);
        Sender = printer->GetComponent<ProductSender>();
        Tray = Driver.Find(std::string(Printer) + "/Tray")->GetComponent<ProductsStack>();
        ASSERT_TRUE(Sender && Tray);
    }
    // Must come before Driver.Close, so that no service is held and no pointer kept from a scene
    // that is gone. Running it again from TearDown does no harm.
    void Release() {
        Player.reset();
        Sender = nullptr;
        Tray = nullptr;
    }
    void TearDown() override { Release(); }

    Vector3 Where() const { return Player->Character()->GetTransform().Position(); }
    Vector3 PadOf(const char* station) const { return Driver.Find(std::string(station) + "/Pad")->GetTransform().Position(); }
    // Counts just the product the printer sends; other items in the player's stack are left out.
    int Carried() const { return Player->Character()->ProductsStack().CountOf(Sender->ProductId()); }
    int Count() const { return Sender->ProductsAmountProp().Value(); }
    // Each pause change is only queued, so a step follows it to have it handled. The second pair
    // resumes the game, which would otherwise stay paused.
    void Save() {
        Driver.Engine().QueuePause(true);
        Driver.Session().Step();
        Driver.Engine().QueuePause(false);
        Driver.Session().Step();
    }

    std::shared_ptr<IPlayerCharacterService> Player;
    ProductSender* Sender = nullptr;
    ProductsStack* Tray = nullptr;
};

TEST_F(PassPrinterTest, ThePlayerPicksPassesUpAtThePrinterAndTheyAreStillCountedAfterARestart) {
    Launch();
    EXPECT_EQ(Tray->Count(), 0) << "a first launch starts with an empty tray";
    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    // 8 passes at 1.5 s take 12 s, and one more second is slack.
    Driver.Session().RunFor(TrayMax * PrintInterval + 1.0);
    EXPECT_EQ(Count(), TrayMax) << "one pass every 1.5 s, up to the tray's maximum";
    EXPECT_EQ(Tray->Count(), TrayMax);
    // Find, called without its second argument, gives null for an object that is switched off, so
    // being found means the light is on.
    EXPECT_NE(Driver.Find(std::string(Printer) + "/FullLight"), nullptr) << "the full light is on";

    ASSERT_TRUE(Driver.SteerAlong({PadOf(Printer)}, [this] { return Where(); }, 0.4f, 20.0));
    ASSERT_TRUE(Driver.WaitUntil([this] { return Carried() >= 3; }, 5.0, "the player is handed passes"));
    ASSERT_TRUE(Driver.SteerAlong({PadOf(Printer) + Vector3(0, 0, -4)}, [this] { return Where(); }, 0.6f, 20.0));
    // Read after the walk off the pad, since the printer may hand over more than the three waited
    // for.
    const int carried = Carried();
    EXPECT_EQ(Tray->Count(), Count()) << "the tray and the count move together";
    EXPECT_EQ(Driver.Find(std::string(Printer) + "/FullLight"), nullptr) << "printing again";

    Save();
    // Kept in a local because Count reads through Sender, which Release sets to null.
    const int saved = Count();
    EXPECT_EQ(Driver.SavedCount("PassPrinter"), saved);
    EXPECT_GT(carried, 0);
    Release();
    Driver.Close();

    Launch();
    // Checked straight after Launch, with no further game time run, as each newly printed pass
    // would raise the count above the saved one.
    EXPECT_EQ(Count(), saved) << "the count survives the restart";
    EXPECT_EQ(Tray->Count(), saved) << "the tray is laid out again from the save";
}

TEST_F(PassPrinterTest, TheBinTakesWhatThePlayerCarriesAndReturnsPassesToThePrinter) {
    Launch();
    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    // Time for three passes at 1.5 s each, enough for the two waited for below.
    Driver.Session().RunFor(5.0);
    ASSERT_TRUE(Driver.SteerAlong({PadOf(Printer)}, [this] { return Where(); }, 0.4f, 20.0));
    ASSERT_TRUE(Driver.WaitUntil([this] { return Carried() >= 2; }, 5.0, "the player is handed passes"));
    ASSERT_TRUE(Driver.SteerAlong({PadOf(Printer) + Vector3(0, 0, -3)}, [this] { return Where(); }, 0.6f, 20.0));
    const int before = Count();
    const int carried = Carried();
    ASSERT_GT(carried, 0);
    EXPECT_EQ(Driver.Analytics().Count("Drop"), 0);
    ASSERT_TRUE(Driver.SteerAlong({PadOf(Bin)}, [this] { return Where(); }, 0.4f, 20.0));
    ASSERT_TRUE(Driver.WaitUntil([this] { return Carried() == 0; }, 5.0, "the bin takes every pass"));
    ASSERT_TRUE(Driver.WaitForEvent("Drop", 5.0));
    // The wait above ends at the first report; this second lets the remaining reports and returned
    // passes arrive before they are counted.
    Driver.Session().RunFor(1.0);
    const auto* drop = Driver.Analytics().Find("Drop");
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(Driver.Analytics().Count("Drop"), carried) << "one report per item";
    // A lower bound, because the printer goes on printing during the walk: with 1 on the tray and
    // 2 carried, the count must reach 3 but may be higher.
    EXPECT_GE(Count(), before + carried) << "the passes went back onto the printer's tray";
    EXPECT_EQ(Tray->Count(), Count());
}

} // namespace

// A new player's first minutes on the shipped harbour, played by the shipped
// play script through the game driver: from a fresh save to the first
// completed flight and the first unlock (the harbour kiosk, bought with the
// flight's money). The run's summary counts them; a pause and a restart from
// the save find the same money, station counts and open kiosk, and the
// tutorial stays over.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "game/session/PlayScript.hpp"
#include "level/departures/DepartureArea.hpp"
#include "level/departures/DepartureAreaProductSender.hpp"
#include "level/exchangers/ProductExchanger.hpp"
#include "level/stations/ProductSender.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "shell/startup/TotalDeparturesStartedService.hpp"
#include "tests/support/GameDriver.hpp"

namespace {

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Game::PlayScript;
using Brackwell::Dockmere::Testing::GameDriver;

// A snapshot of the harbour taken by value, so that readings from before and after a restart can
// be compared once the objects they came from are gone. The counts start at -1, which no real
// count can be.
struct HarbourCounts {
    long long Money = -1;
    int DeparturesStarted = -1;
    int TutorialFlightsPassed = -1;
    bool KioskOpen = false;
    int PassesOnTheDesk = -1;
    int LuggageAtThePickup = -1;
    int CoinsOnThePile = -1;
    std::size_t TutorialStepsLeft = 0;
};

class FirstFlightTest : public ::testing::Test {
protected:
    GameDriver Driver;

    // Looks up each object by path again on every call and keeps no pointers, so it works equally
    // after a restart has rebuilt the scene. The lookups are not checked for null: call it only
    // while the Gameplay scene is loaded.
    HarbourCounts Read() const {
        HarbourCounts counts;
        // If the wallet has no Money entry, the amount stays at -1, which differs from an empty
        // wallet's 0.
        for (const auto& entry : Driver.Session().Wallet())
            if (entry.Currency == "Money") counts.Money = entry.Amount;
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        auto scope = Driver.Session().Context().SceneContainer(*gameplay);
        counts.DeparturesStarted = scope->Resolve<Brackwell::Dockmere::Departures::TotalDeparturesStartedService>()->CountProp().Value();
        auto* area = Driver.Find("Level/DepartureAreaA")->GetComponent<Brackwell::Dockmere::Level::Departures::DepartureArea>();
        counts.TutorialFlightsPassed = area->PrependingConditionsPassed()->Value();
        counts.KioskOpen = Driver.Find("Level/HarbourKioskUnlock")->GetComponent<Brackwell::Dockmere::Level::Unlocker>()->IsUnlocked();
        counts.PassesOnTheDesk =
            Driver.Find("Level/CheckInCounter")->GetComponent<Brackwell::Dockmere::Level::ProductExchanger>()->OutProducts()->Value();
        counts.LuggageAtThePickup =
            Driver.Find("Level/CheckInCounter/LuggagePickup")->GetComponent<Brackwell::Dockmere::Level::ProductSender>()->ProductsAmountProp().Value();
        counts.CoinsOnThePile =
            Driver.Find("Level/DepartureAreaA/RewardPile")->GetComponent<Brackwell::Dockmere::Level::Departures::DepartureAreaProductSender>()->ProductsAmountProp().Value();
        // The remaining steps are counted as children of the manager object, so the tutorial is
        // over once it has none left.
        counts.TutorialStepsLeft = Driver.Find("TutorialQuests/Manager")->ChildCount();
        return counts;
    }
};

TEST_F(FirstFlightTest, FromAFreshSaveToTheFirstFlightAndUnlockAndARestartFindsTheSameHarbour) {
    // There is no wait for gameplay here, unlike after the second boot: the play script is run
    // straight from the start.
    Driver.Boot();
    const PlayScript script = PlayScript::Load(std::filesystem::path(DOCKMERE_SOURCE_DIR) / "content/scripts/FirstFlight.json");
    std::ostringstream log;
    // The script's own log is collected and printed on failure, since the assertion by itself
    // covers the whole playthrough.
    ASSERT_TRUE(GameDriver::Assert(script.Run(Driver.Play(), log))) << log.str();

    const auto& summary = Driver.Session().Summary().Counts();
    // How many passengers get served may vary with the run, so this is a lower bound, whereas the
    // flight and the unlock must each happen exactly once.
    EXPECT_GE(summary.PassengersServed, 1);
    EXPECT_EQ(summary.FlightsCompleted, 1);
    EXPECT_EQ(summary.UnlocksOpened, 1);
    // The analytics events are counted apart from the summary, so an event sent twice shows up
    // here even when the summary is right.
    EXPECT_EQ(Driver.Analytics().Count("DepartureComplete"), 1);
    EXPECT_EQ(Driver.Analytics().Count("Unlock"), 1);
    const HarbourCounts before = Read();
    EXPECT_TRUE(before.KioskOpen);
    EXPECT_EQ(before.DeparturesStarted, 1);
    EXPECT_EQ(before.TutorialFlightsPassed, 1);
    // The condition takes a whole new snapshot at each check. The game runs on for up to five
    // seconds meanwhile, so before may no longer match the harbour afterwards.
    ASSERT_TRUE(Driver.WaitUntil([&] { return Read().TutorialStepsLeft == 0; }, 5.0, "the tutorial chain ends"));

    // The phone pauses the game (the save is written) and later it starts again.
    Driver.Engine().QueuePause(true);
    // The pause is only queued until a step handles it. Closing without this step would not
    // exercise the save written on pause.
    Driver.Session().Step();
    // Taken after the pause step and right before closing, so these are the values the save should
    // hold. Comparing with before instead would fail if, say, money or coins had moved while the
    // tutorial was ending.
    const HarbourCounts paused = Read();
    // The same driver is closed and booted again, so the second run starts from what the first one
    // saved.
    Driver.Close();
    Driver.Boot();
    ASSERT_TRUE(Driver.WaitForGameplay());
    const HarbourCounts after = Read();
    // Seven values must survive unchanged, among them goods and coins still lying at the stations,
    // not just the wallet and the unlocks. The tutorial is checked separately, after some play.
    EXPECT_EQ(after.Money, paused.Money);
    EXPECT_EQ(after.DeparturesStarted, paused.DeparturesStarted);
    EXPECT_EQ(after.TutorialFlightsPassed, paused.TutorialFlightsPassed);
    EXPECT_EQ(after.KioskOpen, paused.KioskOpen);
    EXPECT_EQ(after.PassesOnTheDesk, paused.PassesOnTheDesk);
    EXPECT_EQ(after.LuggageAtThePickup, paused.LuggageAtThePickup);
    EXPECT_EQ(after.CoinsOnThePile, paused.CoinsOnThePile);
    // Two seconds of play give a tutorial that wrongly starts over the chance to show itself
    // before the steps are counted.
    Driver.Session().RunFor(2.0);
    EXPECT_EQ(Read().TutorialStepsLeft, 0u) << "the tutorial stays over";
    EXPECT_TRUE(Driver.Find("Level/HarbourKioskUnlock/Kiosk")) << "the kiosk stands open";
    EXPECT_FALSE(Driver.Find("Level/HarbourKioskUnlock/Zone")) << "its spend zone is gone";
    // These counts must be read from the session again, because the restart begins a new summary.
    // A zero also shows that loading the open kiosk is not counted as opening it.
    const auto& restarted = Driver.Session().Summary().Counts();
    EXPECT_EQ(restarted.FlightsCompleted, 0) << "the summary counts this run only";
    EXPECT_EQ(restarted.UnlocksOpened, 0) << "an unlock opened before is not opened again";
}

} // namespace

// A play script replayed on the shipped game: each command runs in order
// and a wait that cannot be met fails the run, naming the command; money
// added to the wallet and a restart on the save come back as the save keeps
// them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <glm/geometric.hpp>

#include "game/session/PlayScript.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "tests/support/GameDriver.hpp"

namespace {

using Brackwell::Dockmere::Game::PlayScript;
using Brackwell::Dockmere::Testing::GameDriver;

// Each test boots its own GameDriver, parses a JSON command list into a PlayScript and runs it
// against driver.Play() while a string stream collects the log. The run's result converts to true
// or false, and a failure's message is searched for the command's index and the condition that was
// not met. The lists open with WaitForGameplay, except the last one, which runs on a game already
// in play. The restart test splits one script over two calls to Run, so that it can look at the
// session between them.
TEST(PlayScriptRunTest, TheScriptWalksThePlayerToTheObjectItNames) {
    GameDriver driver;
    driver.Boot();
    const PlayScript script = PlayScript::Parse(R"({"Commands": [
        { "WaitForGameplay": { "Seconds": 30 } },
        { "Press": { "Path": "Canvas/MoveHand" } },
        { "WalkTo": { "Path": "Harbour/QuayDoors", "Reach": 1.0, "Seconds": 30 } },
        { "StandStill": { "Seconds": 1 } }
    ]})",
                                                "walk.json");
    std::ostringstream log;
    const auto result = script.Run(driver.Play(), log);
    // The log goes into the assertion text, so a failed run shows how far the script got.
    ASSERT_TRUE(GameDriver::Assert(result)) << log.str();
    const auto doors = driver.Find("Harbour/QuayDoors")->GetTransform().Position();
    const auto at = driver.PlayerPosition();
    // The position is optional, so this stops the test before the dereferences below.
    ASSERT_TRUE(at.has_value());
    // Only x and z count, so a difference in height between the doors' origin and the player
    // cannot fail the check. The limit is half a unit wider than the script's Reach of 1.0:
    // stopping 1.2 away passes, 1.6 fails.
    EXPECT_LT(glm::distance(glm::vec2(at->x, at->z), glm::vec2(doors.x, doors.z)), 1.5f);
    // Indexes count from 0: WaitForGameplay is 0, Press is 1, so WalkTo is logged as 2.
    EXPECT_NE(log.str().find("script: 2 WalkTo Harbour/QuayDoors"), std::string::npos) << log.str();
}

TEST(PlayScriptRunTest, AWaitThatIsNotMetFailsNamingItsCommand) {
    GameDriver driver;
    driver.Boot();
    const PlayScript script = PlayScript::Parse(R"({"Commands": [
        { "WaitForGameplay": { "Seconds": 30 } },
        { "WaitForEvent": { "Name": "NoSuchEvent", "Seconds": 2 } }
    ]})",
                                                "wait.json");
    std::ostringstream log;
    const auto result = script.Run(driver.Play(), log);
    ASSERT_FALSE(result);
    // The message gives the index, then the command with its argument and its time limit. Index 1
    // also proves that the opening wait was met and the failure is not a game that never started.
    EXPECT_NE(result.Message().find("command 1 (WaitForEvent \"NoSuchEvent\" (2 s)) failed"), std::string::npos)
        << result.Message();
}

// Both cases go through the same two-command script, each on a newly booted driver, so the second
// does not carry on in the first one's session.
TEST(PlayScriptRunTest, WaitsForASummaryCountOrAnObjectFailSayingWhatWasMissing) {
    struct Case {
        // One whole JSON object without a trailing comma, since it is pasted in as the last
        // element of the list.
        const char* Command;
        // A fragment of the message that names the missing condition; the index is checked
        // separately.
        const char* Expected;
    } cases[] = {
        // A fresh harbour has flown nothing yet.
        {R"({ "WaitForSummary": { "Name": "FlightsCompleted", "AtLeast": 1, "Seconds": 2 } })",
         "the summary's FlightsCompleted reaching 1 did not happen within 2 game seconds"},
        // The tutorial holds the kiosk's spot back on a fresh save.
        {R"({ "WaitForObject": { "Path": "Level/HarbourKioskUnlock/Zone", "Seconds": 2 } })",
         "an active object at \"Level/HarbourKioskUnlock/Zone\" did not happen within 2 game seconds"},
    };
    for (const auto& c : cases) {
        GameDriver driver;
        driver.Boot();
        // The case's command is spliced in between the opening wait and the closing brackets,
        // which makes it index 1 in both cases.
        const PlayScript script = PlayScript::Parse(std::string(R"({"Commands": [ { "WaitForGameplay": { "Seconds": 30 } }, )") +
                                                        c.Command + "]}",
                                                    "wait.json");
        std::ostringstream log;
        const auto result = script.Run(driver.Play(), log);
        ASSERT_FALSE(result) << c.Command;
        EXPECT_NE(result.Message().find("command 1 ("), std::string::npos) << result.Message();
        EXPECT_NE(result.Message().find(c.Expected), std::string::npos) << result.Message();
    }
}

TEST(PlayScriptRunTest, MoneyAddedToTheWalletIsSavedAndARestartLaunchesOnTheSave) {
    GameDriver driver;
    driver.Boot();
    const PlayScript script = PlayScript::Parse(R"({"Commands": [
        { "WaitForGameplay": { "Seconds": 30 } },
        { "AddToWallet": { "Product": "Money", "Amount": 470 } },
        { "AddToWallet": { "Product": "Money", "Amount": -100 } },
        { "Restart": { "Seconds": 30 } },
        { "WaitForCount": { "Product": "Money", "AtLeast": 400, "Seconds": 1 } },
        { "AddToWallet": { "Product": "Money", "Amount": -100000 } }
    ]})",
                                                "restart.json");
    std::ostringstream log;
    // The part before the restart: the wallet starts with 30.
    ASSERT_TRUE(GameDriver::Assert(script.Run(driver.Play(), log, 0, 3))) << log.str();
    // 30 + 470 - 100 = 400. The restart, index 3, has not run yet, so this is still the first
    // session.
    EXPECT_EQ(driver.Session().Wallet().front().Amount, 400);
    // Kept only to compare addresses; the restart replaces the session, so nothing may be read
    // through this pointer afterwards.
    const auto* before = &driver.Session();
    // Resumes at the restart. The list has six commands, so 99 lies past its end and the rest all
    // runs, including the wait that finds the 400 again after the launch.
    ASSERT_TRUE(GameDriver::Assert(script.Run(driver.Play(), log, 3, 99))) << log.str();
    EXPECT_NE(&driver.Session(), before) << "a new launch";
    // The save still says 400 while the live wallet below is at 0: the last command took the money
    // after the restart, and that change has not been saved.
    EXPECT_EQ(driver.SavedCount("Money"), 400) << "the pause before the restart saved the wallet";
    // 400 - 100000 stops at 0 instead of going negative, and the command still counts as done, as
    // the assertion on the run requires.
    EXPECT_EQ(driver.Session().Wallet().front().Amount, 0) << "taking more than the wallet holds empties it";
    EXPECT_NE(log.str().find("script: 3 Restart (30 s): done"), std::string::npos) << log.str();

    const PlayScript unknown = PlayScript::Parse(R"({"Commands": [ { "AddToWallet": { "Product": "Pearls", "Amount": 5 } } ]})", "pearls.json");
    const auto result = unknown.Run(driver.Play(), log);
    ASSERT_FALSE(result);
    EXPECT_NE(result.Message().find("the wallet has no currency \"Pearls\""), std::string::npos) << result.Message();
}

} // namespace

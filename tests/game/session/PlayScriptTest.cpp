// Reading play scripts: every command with its fields, and a clear error
// naming the file, the command and the field for each kind of bad input.
#include <gtest/gtest.h>

#include <string>

#include "game/session/PlayScript.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Game::Testing {
namespace {

// Feeds JSON texts to the play script parser and checks the commands it returns, or the message of
// the FormatError it throws. Parsing takes the text together with a name that serves to label
// errors, so just the last test goes near the file system. Good input is checked partly through
// the command's fields and partly through its one-line description. Bad input is checked by the
// path the message gives, from file name to command index to field.
TEST(PlayScriptTest, ReadsEveryCommandWithItsFieldsAndDefaults) {
    const PlayScript script = PlayScript::Parse(R"({
        "Description": "to the printer and back",
        "Commands": [
            { "WaitForGameplay": { "Seconds": 30 } },
            { "Press": { "Path": "Canvas/MoveHand" } },
            { "WalkTo": { "Path": "Level/Printer", "Seconds": 20 } },
            { "WalkTo": { "Path": "Level/Bin", "Reach": 0.5, "Seconds": 20 } },
            { "StandStill": { "Seconds": 2.5 } },
            { "WaitForEvent": { "Name": "Unlock", "Seconds": 60 } },
            { "WaitForEvent": { "Name": "Drop", "Count": 3, "Seconds": 60 } },
            { "WaitForCount": { "Product": "Money", "AtLeast": 40, "Seconds": 90 } },
            { "WaitForSummary": { "Name": "FlightsCompleted", "AtLeast": 1, "Seconds": 300 } },
            { "WaitForObject": { "Path": "Level/Kiosk", "Seconds": 5 } },
            { "AddToWallet": { "Product": "Money", "Amount": 500 } },
            { "AddToWallet": { "Product": "Money", "Amount": -20 } },
            { "Restart": { "Seconds": 30 } }
        ]})",
                                                "walk.json");
    const auto& c = script.Commands();
    // Fatal on purpose: the checks below index up to 12 and would read past the end of a shorter
    // list.
    ASSERT_EQ(c.size(), 13u);
    EXPECT_EQ(PlayScript::Describe(c[0]), "WaitForGameplay (30 s)");
    EXPECT_EQ(PlayScript::Describe(c[1]), "Press Canvas/MoveHand");
    EXPECT_EQ(c[2].Path, "Level/Printer");
    // The first WalkTo leaves Reach out and the second sets it to 0.5, so the pair shows the
    // default as well as an override.
    EXPECT_FLOAT_EQ(c[2].Reach, 1.0f) << "the default reach";
    EXPECT_FLOAT_EQ(c[3].Reach, 0.5f);
    EXPECT_DOUBLE_EQ(c[4].Seconds, 2.5);
    EXPECT_EQ(c[5].Count, 1) << "the default count";
    // The count appears in the description as "x3"; the WaitForEvent before it, without a Count,
    // is checked through its field instead.
    EXPECT_EQ(PlayScript::Describe(c[6]), "WaitForEvent \"Drop\" x3 (60 s)");
    EXPECT_EQ(PlayScript::Describe(c[7]), "WaitForCount Money >= 40 (90 s)");
    EXPECT_EQ(PlayScript::Describe(c[8]), "WaitForSummary FlightsCompleted >= 1 (300 s)");
    EXPECT_EQ(PlayScript::Describe(c[9]), "WaitForObject Level/Kiosk (5 s)");
    EXPECT_EQ(c[10].Amount, 500);
    // A positive amount is written with its plus sign, so adding to the wallet and taking from it
    // can be told apart at a glance.
    EXPECT_EQ(PlayScript::Describe(c[10]), "AddToWallet Money +500");
    EXPECT_EQ(PlayScript::Describe(c[11]), "AddToWallet Money -20");
    EXPECT_EQ(PlayScript::Describe(c[12]), "Restart (30 s)");
}

// Each text is meant to break one rule, so the expected message can't be hidden by another error.
// Indices count from 0: in the text with StandStill before WalkTo, the valid first command makes
// the faulty one Commands[1]. Unknown fields are refused as well, both inside a command and beside
// the command list, so a misspelt optional field can't pass unnoticed.
TEST(PlayScriptTest, BadInputNamesTheFileTheCommandAndTheField) {
    struct Case {
        const char* Text;
        // Matched as a part of the message, not the whole of it. An entry may stop early, as "must
        // be a distance" and "must be a whole number between" do, which leaves the rest of the
        // wording free to change.
        const char* Expected;
    } cases[] = {
        {"[1, 2]", "s.json: must be an object with \"Commands\""},
        {"{\"Commands\": []}", "s.json: Commands: must be a non-empty list"},
        {"{\"Commands\": [{\"Fly\": {}}]}", "s.json: Commands[0]: unknown command \"Fly\""},
        {"{\"Commands\": [{\"Press\": {}, \"StandStill\": {}}]}", "s.json: Commands[0]: must be an object with exactly one command"},
        {"{\"Commands\": [{\"StandStill\": {\"Seconds\": 1}}, {\"WalkTo\": {\"Path\": \"A\"}}]}",
         "s.json: Commands[1].WalkTo.Seconds: is missing"},
        {"{\"Commands\": [{\"StandStill\": {\"Seconds\": -1}}]}", "s.json: Commands[0].StandStill.Seconds: must be a number of game seconds above 0"},
        {"{\"Commands\": [{\"WalkTo\": {\"Path\": \"\", \"Seconds\": 1}}]}", "s.json: Commands[0].WalkTo.Path: must be a non-empty string"},
        {"{\"Commands\": [{\"WalkTo\": {\"Path\": \"A\", \"Seconds\": 1, \"Reach\": 0}}]}", "s.json: Commands[0].WalkTo.Reach: must be a distance"},
        {"{\"Commands\": [{\"WaitForEvent\": {\"Name\": \"X\", \"Count\": 0, \"Seconds\": 1}}]}", "s.json: Commands[0].WaitForEvent.Count: must be a whole number of at least 1"},
        {"{\"Commands\": [{\"Press\": {\"Path\": \"A\", \"Speed\": 2}}]}", "s.json: Commands[0].Press.Speed: is not a field of this command"},
        {"{\"Commands\": [{\"Press\": {\"Path\": \"A\"}}], \"Loop\": true}", "s.json: Loop: is not a field of a play script"},
        {"{\"Commands\": [", "s.json: is not JSON"},
        {"{\"Commands\": [{\"WaitForSummary\": {\"Name\": \"Fish\", \"AtLeast\": 1, \"Seconds\": 1}}]}",
         "s.json: Commands[0].WaitForSummary.Name: must name a summary count (PassengersServed, FlightsCompleted, UnlocksOpened), not \"Fish\""},
        {"{\"Commands\": [{\"WaitForSummary\": {\"Name\": \"UnlocksOpened\", \"Seconds\": 1}}]}",
         "s.json: Commands[0].WaitForSummary.AtLeast: is missing"},
        {"{\"Commands\": [{\"AddToWallet\": {\"Product\": \"Money\"}}]}", "s.json: Commands[0].AddToWallet.Amount: is missing"},
        {"{\"Commands\": [{\"AddToWallet\": {\"Product\": \"Money\", \"Amount\": 1.5}}]}",
         "s.json: Commands[0].AddToWallet.Amount: must be a whole number"},
        {"{\"Commands\": [{\"AddToWallet\": {\"Product\": \"Money\", \"Amount\": 5000000000}}]}",
         "s.json: Commands[0].AddToWallet.Amount: must be a whole number between"},
        {"{\"Commands\": [{\"AddToWallet\": {\"Amount\": 5}}]}", "s.json: Commands[0].AddToWallet.Product: is missing"},
        {"{\"Commands\": [{\"Restart\": {}}]}", "s.json: Commands[0].Restart.Seconds: is missing"},
        {"{\"Commands\": [{\"Restart\": {\"Seconds\": 30, \"Save\": false}}]}", "s.json: Commands[0].Restart.Save: is not a field of this command"},
    };
    // The failures reported in this loop are not fatal, so one run shows each case that goes
    // wrong, along with its text.
    for (const auto& c : cases) {
        try {
            // The error has to come from parsing itself: a script is checked as a whole before its
            // first command could run.
            PlayScript::Parse(c.Text, "s.json");
            ADD_FAILURE() << c.Text << " was accepted";
        } catch (const Platform::FormatError& e) {
            // The message is added to the failure output, so a changed wording can be read off
            // without a debugger.
            EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << c.Text << " gave: " << e.what();
        }
    }
}

// Loading reports an unreadable file with the same exception type as bad content, so a caller
// needs one handler for both. The message starts from the full path, where parsing uses the name
// it was given.
TEST(PlayScriptTest, AMissingFileIsNamed) {
    try {
        PlayScript::Load("/nonexistent/folder/play.json");
        ADD_FAILURE() << "a missing file was read";
    } catch (const Platform::FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/folder/play.json: cannot be read"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace Brackwell::Dockmere::Game::Testing

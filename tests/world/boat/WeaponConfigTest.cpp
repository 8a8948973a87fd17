// The boat's "Configs.json" entry: its shape, the level lookup (the last
// level past the end), and the misfits named by their field.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "world/boat/WeaponConfig.hpp"

namespace {

using Brackwell::Dockmere::Boat::WeaponConfig;

// Checks the JSON form of the boat's levels by sending literal texts through Read, which parses
// them and lets WeaponConfig's conversion fill the fields. Good texts are then checked field by
// field or through LevelAt; bad ones must end in an nlohmann exception whose message holds the
// path of the field. Read catches nothing, so that exception reaches the test as it was thrown.
WeaponConfig Read(const char* text) { return nlohmann::ordered_json::parse(text).get<WeaponConfig>(); }

TEST(WeaponConfigTest, AnEntryReadsEveryLevelInOrder) {
    const WeaponConfig config = Read(R"({"Upgrade": {"RequiredRating": 2, "Levels": [
        {"Price": 0, "Capacity": 3, "SearchAngle": 60, "SearchRadius": 4.5},
        {"Price": 150, "Capacity": 6}]}})");
    EXPECT_EQ(config.Upgrade.RequiredRating, 2);
    ASSERT_EQ(config.Upgrade.Levels.size(), 2u);
    EXPECT_EQ(config.Upgrade.Levels[0].Capacity, 3);
    EXPECT_FLOAT_EQ(config.Upgrade.Levels[0].SearchAngle, 60);
    EXPECT_FLOAT_EQ(config.Upgrade.Levels[0].SearchRadius, 4.5f);
    EXPECT_EQ(config.Upgrade.Levels[1].Price, 150);
    EXPECT_EQ(config.Upgrade.Levels[1].Capacity, 6);
    EXPECT_FLOAT_EQ(config.Upgrade.Levels[1].SearchRadius, 0) << "the carried-along numbers default to 0";
}

// LevelAt limits the index to the list: with two levels, 3 becomes 1 and gives capacity 7, while
// -1 becomes 0 and gives 3. An empty list has nothing to fall back on and yields a null pointer,
// so a caller must check for it.
TEST(WeaponConfigTest, ALevelPastTheEndTakesTheLastAndNoLevelsGiveNone) {
    const WeaponConfig two = Read(R"({"Upgrade": {"Levels": [{"Price": 0, "Capacity": 3}, {"Price": 9, "Capacity": 7}]}})");
    const WeaponConfig one = Read(R"({"Upgrade": {"Levels": [{"Price": 0, "Capacity": 4}]}})");
    const WeaponConfig none = Read(R"({"Upgrade": {"Levels": []}})");
    struct Case {
        const char* Name;
        // A reference, so the configs have to outlive the table; they are locals declared ahead of
        // the loop.
        const WeaponConfig& Config;
        int Level;
        int Capacity;  // -1: no record
    };
    for (const Case& c : {Case{"level 0 of two", two, 0, 3}, Case{"level 1 of two", two, 1, 7},
                          Case{"level 3 of two: the last", two, 3, 7}, Case{"level 0 of one", one, 0, 4},
                          Case{"level 5 of one: still that one", one, 5, 4}, Case{"a negative level: the first", two, -1, 3},
                          Case{"no levels", none, 0, -1}}) {
        const auto* level = c.Config.Upgrade.LevelAt(c.Level);
        if (c.Capacity < 0) {
            EXPECT_EQ(level, nullptr) << c.Name;
        } else {
            ASSERT_NE(level, nullptr) << c.Name;
            EXPECT_EQ(level->Capacity, c.Capacity) << c.Name;
        }
    }
}

TEST(WeaponConfigTest, AMisfitNamesItsField) {
    struct Case {
        const char* Text;
        const char* Names;
    };
    // Some numbers lie past the limits of the field types: 3000000000 is above the 32-bit maximum
    // of 2147483647, -3000000000 is below the minimum, and 1e300 fits a double but not a float,
    // which ends near 3.4e38. The capacity 2.5 must be refused and not cut to 2.
    for (const Case& c : {Case{R"({"Levels": []})", "Upgrade"}, Case{R"({"Upgrade": {}})", "Upgrade.Levels"},
                          Case{R"({"Upgrade": {"Levels": 5}})", "Upgrade.Levels"},
                          Case{R"({"Upgrade": {"Levels": [{"Price": 0}]}})", "Upgrade.Levels[0].Capacity"},
                          Case{R"({"Upgrade": {"Levels": [{"Price": 0, "Capacity": 2.5}]}})", "Upgrade.Levels[0].Capacity"},
                          Case{R"({"Upgrade": {"Levels": [{"Price": "x", "Capacity": 2}]}})", "Upgrade.Levels[0].Price"},
                          Case{R"({"Upgrade": {"Levels": [{"Price": 0, "Capacity": 2, "SearchAngle": "wide"}]}})",
                               "Upgrade.Levels[0].SearchAngle"},
                          Case{R"({"Upgrade": {"Levels": [{"Price": 3000000000, "Capacity": 2}]}})", "Upgrade.Levels[0].Price"},
                          Case{R"({"Upgrade": {"Levels": [{"Price": 0, "Capacity": -3000000000}]}})",
                               "Upgrade.Levels[0].Capacity is out of range"},
                          Case{R"({"Upgrade": {"Levels": [{"Price": 0, "Capacity": 2, "SearchRadius": 1e300}]}})",
                               "Upgrade.Levels[0].SearchRadius is out of range"}}) {
        try {
            Read(c.Text);
            // Reached when nothing was thrown; without it a misfit that reads well would pass
            // unnoticed. The failure is not fatal, so the remaining cases still run.
            ADD_FAILURE() << c.Text << " was read";
        } catch (const nlohmann::json::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.Names), std::string::npos) << e.what();
        }
    }
}

} // namespace

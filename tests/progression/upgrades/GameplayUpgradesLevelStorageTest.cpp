// The player's upgrade levels over the real save file: what a new game, a
// raise and odd saved levels read and write, and the tables read at a level.
#include <memory>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/persistence/PersistenceService.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"
#include "progression/upgrades/GameplayUpgradesLevelStorage.hpp"
#include "shell/settings/NumberUpgradeTable.hpp"
#include "tests/shell/persistence/SaveRig.hpp"

namespace {

using namespace Brackwell::Dockmere;
using Brackwell::Platform::InvalidOperation;
using Brackwell::Utils::Persistence::PersistenceId;
using Brackwell::Utils::Persistence::PersistenceService;
using Configs::GameplayUpgradeKind;
using Configs::NumberUpgradeConfig;
using Configs::NumberUpgradeTable;
using Progression::GameplayUpgradesLevelStorage;

// Checks how upgrade levels are kept in a real save and how a level picks its entry in a number
// table. Launch builds storage, persistence and level storage over the rig's save, so calling it
// twice on one rig plays a restart, and what was not written by Storage->Save() does not reach the
// second launch. Tests look at the result from both sides, through the level properties and
// through the JSON on disk. The table test stands apart and needs no save.
constexpr const char* UpgradesGuid = "5a1c7d30-2f4e-4b8a-9c61-0d2e3f4a5b6c";

// Storage is kept beside Levels because a raise reaches the disk when the test calls Save on it.
struct Launched {
    std::shared_ptr<Brackwell::Utils::Persistence::LocalPersistenceStorageService> Storage;
    std::shared_ptr<PersistenceService> Persistence;
    std::shared_ptr<GameplayUpgradesLevelStorage> Levels;
};

// Init comes last and is required: the level storage refuses reads and raises until it has run.
Launched Launch(const SaveRig& rig) {
    Launched l;
    l.Storage = rig.Launch();
    l.Persistence = std::make_shared<PersistenceService>(l.Storage);
    l.Levels = std::make_shared<GameplayUpgradesLevelStorage>(l.Persistence, PersistenceId::CreateWithGuidString(UpgradesGuid));
    l.Levels->Init();
    return l;
}

nlohmann::json SavedFile(const SaveRig& rig) { return nlohmann::json::parse(ReadFileBytes(rig.File)); }

TEST(GameplayUpgradesLevelStorageTest, ANewGameIsAtLevelZeroAndSavesNothingUntilTheFirstRaise) {
    SaveRig rig;
    auto game = Launch(rig);
    for (auto kind : {GameplayUpgradeKind::PlayerStackCapacity, GameplayUpgradeKind::PlayerMoveSpeed,
                      GameplayUpgradeKind::ExchangeServiceDuration})
        EXPECT_EQ(game.Levels->GetLevelProp(kind).Value(), 0);
    // The three reads above must not create the component, so even an explicit save leaves its
    // name out of the bytes.
    game.Storage->Save();
    EXPECT_EQ(ReadFileBytes(rig.File).find("GameplayUpgradesPersistentComponent"), std::string::npos);

    // -1 is no valid level, so a callback that never ran cannot pass for one that delivered a
    // level.
    int seen = -1;
    // Taken before the raise on purpose: the property must follow later changes and not be a
    // snapshot of level 0.
    auto speed = game.Levels->GetLevelProp(GameplayUpgradeKind::PlayerMoveSpeed);
    auto s = speed.Subscribe([&](const int& level) { seen = level; });
    EXPECT_EQ(game.Levels->Upgrade(GameplayUpgradeKind::PlayerMoveSpeed), 1);
    EXPECT_EQ(seen, 1) << "the property made before the raise hears it";
    game.Storage->Save();

    const auto file = SavedFile(rig);
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file.at(0).at("Components"),
              nlohmann::json::parse(R"([{"Name": "GameplayUpgradesPersistentComponent",
                                         "Component": {"Levels": {"PlayerMoveSpeed": 1}}}])"))
        << "only the raised kind is listed";

    // A second set of services reads the same save. The raised kind comes back as 1, and the kind
    // that was not listed falls back to 0.
    auto again = Launch(rig);
    EXPECT_EQ(again.Levels->GetLevelProp(GameplayUpgradeKind::PlayerMoveSpeed).Value(), 1);
    EXPECT_EQ(again.Levels->GetLevelProp(GameplayUpgradeKind::PlayerStackCapacity).Value(), 0);
}

// Builds the storage by hand because Launch would call Init. Both calls must throw instead of
// answering with a level 0 that could hide a saved one.
TEST(GameplayUpgradesLevelStorageTest, ReadingOrRaisingBeforeInitFails) {
    SaveRig rig;
    auto storage = rig.Launch();
    GameplayUpgradesLevelStorage levels(std::make_shared<PersistenceService>(storage),
                                        PersistenceId::CreateWithGuidString(UpgradesGuid));
    EXPECT_THROW(levels.GetLevelProp(GameplayUpgradeKind::PlayerMoveSpeed), InvalidOperation);
    EXPECT_THROW(levels.Upgrade(GameplayUpgradeKind::PlayerMoveSpeed), InvalidOperation);
}

TEST(GameplayUpgradesLevelStorageTest, ANegativeSavedLevelCountsAsZeroSoTheNextRaiseLandsOnOne) {
    SaveRig rig;
    // The GUID is spliced in from the constant, so the entry is found under the same id that
    // Launch uses.
    WriteFileBytes(rig.File, std::string(R"([{"Id": ")") + UpgradesGuid + R"(", "Components": [
        {"Name": "GameplayUpgradesPersistentComponent",
         "Component": {"Levels": {"PlayerStackCapacity": -3, "PlayerMoveSpeed": 9}}}]}])");
    // Set up before Launch so that a warning logged while the save is read is caught too.
    Brackwell::Platform::LogCapture log;
    auto game = Launch(rig);
    EXPECT_EQ(game.Levels->GetLevelProp(GameplayUpgradeKind::PlayerStackCapacity).Value(), 0);
    EXPECT_EQ(game.Levels->GetLevelProp(GameplayUpgradeKind::PlayerMoveSpeed).Value(), 9)
        << "a level above a table's top is kept: the readers clamp it, a longer table later uses it";
    EXPECT_TRUE(log.Contains(Brackwell::Platform::LogLevel::Warning, "-3"));
    // Counting starts from the corrected 0 and gives 1; adding to the raw -3 would give -2.
    EXPECT_EQ(game.Levels->Upgrade(GameplayUpgradeKind::PlayerStackCapacity), 1);
}

TEST(NumberUpgradeTableTest, ALevelReadsItsEntryClampedToTheTable) {
    // Four entries make 3 the top index, so levels 4 and 1000 both read 9.0, and negative levels
    // read 3.0.
    const std::vector<NumberUpgradeConfig> table{{3.0f, 0}, {5.0f, 100}, {7.9f, 250}, {9.0f, 500}};
    struct Case {
        int Level;
        float Value;
    };
    // The smallest int is included because negating it or subtracting from it would overflow.
    for (const Case& c : {Case{0, 3.0f}, Case{2, 7.9f}, Case{3, 9.0f}, Case{4, 9.0f}, Case{1000, 9.0f},
                          Case{-1, 3.0f}, Case{std::numeric_limits<int>::min(), 3.0f}}) {
        EXPECT_EQ(NumberUpgradeTable::EntryAt(table, c.Level).ValueAsFloat(), c.Value) << "level " << c.Level;
    }
    // 7.9 tells truncation from rounding, which would give 8.
    EXPECT_EQ(NumberUpgradeTable::EntryAt(table, 2).ValueAsInteger(), 7) << "truncated toward zero";
    // An empty table has no entry to clamp to, so even level 0 is refused.
    EXPECT_THROW(NumberUpgradeTable::EntryAt({}, 0), Brackwell::Platform::ArgumentOutOfRange);
}

} // namespace

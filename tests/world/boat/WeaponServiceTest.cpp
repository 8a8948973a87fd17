// The weapon service over a loaded "Configs.json" and the real save file: a
// good entry starts the boat at its saved level; a missing, empty or
// ill-shaped entry leaves it inert with one logged error and no throw, so
// the start-up goes on.
#include <gtest/gtest.h>

#include <thread>

#include "foundation/configs/RemoteConfigsService.hpp"
#include "foundation/persistence/PersistenceService.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/FileRequestScriptedReader.hpp"
#include "shell/persistence/UpgradePersistentComponent.hpp"
#include "tests/shell/persistence/SaveRig.hpp"
#include "tests/world/boat/BoatRig.hpp"
#include "world/boat/WeaponService.hpp"

namespace BoatTests {
namespace {

// Runs the weapon service on configs and saves that went through the loading code, with this text
// as the file's content. SetUp scripts the reader, steps the engine until the load completes and
// then opens the save storage; a test builds the service around a rig's flow and calls Init. No
// rig is started by hand, so what the boat can do afterwards comes from Init. The entries cover a
// usable config, an empty level list and a level that lacks its capacity.
constexpr const char* Configs = R"({
  "Timestamp": "test",
  "Boat": {"Upgrade": {"RequiredRating": 0, "Levels": [{"Price": 0, "Capacity": 3}, {"Price": 50, "Capacity": 6}]}},
  "NoLevels": {"Upgrade": {"Levels": []}},
  "WrongShape": {"Upgrade": {"Levels": [{"Price": 0}]}}
})";

class WeaponServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto reader = std::make_shared<FileRequestScriptedReader>();
        configs = std::make_shared<Brackwell::Utils::Configs::RemoteConfigsService>("/streaming", reader);
        reader->SucceedAfter(configs->ConfigsFilePath(), 1, Configs);
        auto load = configs->InitializeAsync({});
        // The load advances with the engine's steps, and the yield gives other threads a turn. The
        // bound on the loop turns a load that does not end into the failed assertion below instead
        // of a hang.
        for (int i = 0; i < 200000 && !load.IsCompleted(); ++i) {
            rig.engine.Step(BoatRig::Dt);
            std::this_thread::yield();
        }
        ASSERT_TRUE(configs->IsLoaded());
        storage = save.Launch();
        persistence = std::make_shared<Brackwell::Utils::Persistence::PersistenceService>(storage);
    }

    std::shared_ptr<Boat::WeaponService> Service() {
        return std::make_shared<Boat::WeaponService>(Boat::WeaponServiceArgs{Handle<WeaponBoatFlow>(rig.flow)}, rig.registry,
                                                     rig.focus, persistence, configs, nullptr);
    }

    BoatRig rig;
    SaveRig save;
    std::shared_ptr<Brackwell::Utils::Configs::RemoteConfigsService> configs;
    std::shared_ptr<Brackwell::Utils::Persistence::LocalPersistenceStorageService> storage;
    std::shared_ptr<Brackwell::Utils::Persistence::PersistenceService> persistence;
};

TEST_F(WeaponServiceTest, AGoodEntryStartsTheBoatAtTheLevelSavedUnderItsId) {
    // Saved before Init, which takes the starting level from the save: 1 picks the second record,
    // with capacity 6, and the second skin.
    Brackwell::Utils::Persistence::PersistenceServiceExtension::GetOrAddComponent<Persistence::UpgradePersistentComponent>(
        *persistence, rig.boatId)
        ->SetValue(1);
    LogCapture capture;
    auto service = Service();
    service->Init();
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    ASSERT_NE(service->Blackboard(), nullptr);
    EXPECT_EQ(rig.view->ActiveSkin(), rig.skins[1]) << "the level the boat's spot saved picks the skin";
    EXPECT_EQ(rig.view->Capacity(), 6);
    rig.Board();
    EXPECT_TRUE(rig.flow->IsAboard());
}

TEST_F(WeaponServiceTest, AMissingEmptyOrIllShapedEntryLeavesTheBoatInertAndTheStartUpGoingOn) {
    struct Case {
        const char* ConfigId;
        const char* Logged;
    };
    // 'boat' differs from the 'Boat' entry in its first letter's case alone, so ids are matched
    // exactly. 'WrongShape' is valid JSON but fails on the missing Capacity, whose name the log
    // must carry.
    for (const Case& c : {Case{"Missing", "no entry 'Missing'"}, Case{"boat", "no entry 'boat'"},
                          Case{"NoLevels", "'NoLevels' has no levels"}, Case{"WrongShape", "Capacity"}}) {
        SCOPED_TRACE(c.ConfigId);
        // Each case gets its own rig and log capture, so the count of one error belongs to this
        // entry and no earlier service has touched the flow.
        BoatRig inert;
        SetField(*inert.flow, "ConfigId", std::string(c.ConfigId));
        Boat::WeaponService service(Boat::WeaponServiceArgs{Handle<WeaponBoatFlow>(inert.flow)}, inert.registry, inert.focus,
                                    persistence, configs, nullptr);
        LogCapture capture;
        EXPECT_NO_THROW(service.Init());
        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.Logged));
        EXPECT_EQ(service.Blackboard(), nullptr);
        // The started boat catches fish at this distance, so an empty stack shows that catching
        // was not switched on.
        inert.AddFish({0, 0, 3.5f});
        inert.Board();
        EXPECT_FALSE(inert.flow->IsAboard()) << "nobody boards an inert boat";
        EXPECT_EQ(inert.FishAboard(), 0) << "and it catches nothing";
        EXPECT_FALSE(inert.motion->MotionEnabled());
    }
}

} // namespace
} // namespace BoatTests

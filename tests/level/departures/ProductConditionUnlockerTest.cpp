// The unlocker core that opens when a departure area's current level asks for
// a product: areas read at their saved level (0 without a save), first match
// wins, tutorial flights ignored, and once open it stays open.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "level/departures/DepartureAreaProductConditionUnlockerCore.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "shell/persistence/DepartureAreaUpgradePersistentComponent.hpp"
#include "shell/settings/UnlockerPersistenceId.hpp"
#include "tests/level/departures/DepartureTestData.hpp"
#include "tests/shell/persistence/SaveRig.hpp"
#include "foundation/persistence/PersistenceService.hpp"

namespace {

using namespace DepartureTestData;
using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Level::Departures;
using Brackwell::Dockmere::Configs::DepartureAreaUpgradeKind;
using Brackwell::Utils::Persistence::PersistenceServiceExtension;

// Checks when an unlocker tied to a product opens, using two areas in the configs and a
// persistence service over storage launched by the save rig. SetUp builds the scene, the storage,
// the configs and last the core, which it constructs and initialises but does not run. The first
// test moves an area's saved level and refreshes the core; the second initialises the same core
// again with a config that points at the wrong kind of object.
class ProductConditionUnlockerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        storage = rig.Launch();
        persistence = std::make_shared<Brackwell::Utils::Persistence::PersistenceService>(storage);
        // Area A asks for cargo only from level 1; area B never does; the tutorial asks at once.
        auto a = Area({LevelOf(Flight(2, {{Luggage, 2}}), 10, 0), LevelOf(Flight(3, {{Luggage, 3}, {Cargo, 1}}), 20, 50)},
                      {Flight(1, {{Cargo, 1}})});
        auto b = Area({LevelOf(Flight(2, {{Luggage, 2}}), 10, 0)});
        // Area leaves Id empty. The ids set here are the ones the unlocker config lists, which
        // ties each listed entry to its area config.
        SetField(*a, "Id", std::shared_ptr<const Brackwell::Utils::Persistence::ScriptableId>(areaA));
        SetField(*b, "Id", std::shared_ptr<const Brackwell::Utils::Persistence::ScriptableId>(areaB));
        auto unlockerConfig = std::make_shared<Configs::DepartureAreaProductConditionUnlockerConfig>();
        SetField(*unlockerConfig, "Id", std::shared_ptr<const Brackwell::Utils::Persistence::ScriptableId>(unlockerId));
        SetField(*unlockerConfig, "ProductPersistenceId", Cargo);
        // Area B comes first although it never asks for cargo, so a match is found only if the
        // search goes on past an area without one.
        SetField(*unlockerConfig, "DepartureAreaPersistenceIds",
                 std::vector<std::shared_ptr<const Level::LevelObjectPersistenceId>>{areaB, areaA});
        configs = std::make_shared<Configs::ConfigsData>(std::vector<std::shared_ptr<const Configs::ConfigBase>>{a, b, unlockerConfig});

        GameObject& spot = engine.CreateObject("CargoSpot");
        auto& provider = spot.AddComponent<Level::UnlockerPersistenceIdProvider>();
        // The provider carries the same id as unlockerConfig, which links this scene object to its
        // config. It is filled before Init.
        SetField(provider, "Id", std::shared_ptr<const Level::UnlockerPersistenceId>(unlockerId));
        core = &spot.AddComponent<DepartureAreaProductConditionUnlockerCore>();
        core->Construct(persistence);
        core->Init(configs);
    }

    Engine engine;
    SaveRig rig;
    std::shared_ptr<Brackwell::Utils::Persistence::LocalPersistenceStorageService> storage;
    std::shared_ptr<Brackwell::Utils::Persistence::PersistenceService> persistence;
    std::shared_ptr<const Level::LevelObjectPersistenceId> areaA =
        Level::LevelObjectPersistenceId::Create("AreaA", Guid::Parse("d3000000-0000-4000-8000-000000000001"));
    std::shared_ptr<const Level::LevelObjectPersistenceId> areaB =
        Level::LevelObjectPersistenceId::Create("AreaB", Guid::Parse("d3000000-0000-4000-8000-000000000002"));
    std::shared_ptr<const Level::UnlockerPersistenceId> unlockerId =
        Level::UnlockerPersistenceId::Create("CargoSpot", Guid::Parse("d3000000-0000-4000-8000-000000000003"));
    std::shared_ptr<Configs::ConfigsData> configs;
    // Borrowed from the CargoSpot object, which lives in the engine; the fixture must not delete
    // it.
    DepartureAreaProductConditionUnlockerCore* core = nullptr;
};

TEST_F(ProductConditionUnlockerTest, OpensOnceAnAreasCurrentLevelAsksForTheProductAndStaysOpen) {
    int heard = 0;
    // Neither area has a save yet, so both are read at level 0, where each asks for luggage alone.
    core->Run();
    EXPECT_FALSE(core->IsUnlocked()) << "areas without a save are at level 0; the tutorial's cargo does not count";
    auto s = core->OnUnlockAsObservable().Subscribe([&](const Unit&) { ++heard; });
    EXPECT_EQ(core->GetAmount(), -1);

    // Creates area A's saved component and raises it from level 0 to 1. The flight there is 3
    // seats with 3 luggage and 1 cargo, so cargo is now asked for.
    PersistenceServiceExtension::GetOrAddComponent<Persistence::DepartureAreaUpgradePersistentComponent>(*persistence, areaA)
        ->IncrementLevel(DepartureAreaUpgradeKind::AreaLevel);
    EXPECT_TRUE(core->IsUnlocked()) << "the second listed area's level 1 lists cargo";
    EXPECT_EQ(heard, 0) << "only a refresh opens it";
    // The first refresh announces the opening. The second finds the core already open and must
    // stay silent, which keeps the count at 1.
    core->Refresh();
    core->Refresh();
    EXPECT_EQ(heard, 1);
    int late = 0;
    auto l = core->OnUnlockAsObservable().Subscribe([&](const Unit&) { ++late; });
    EXPECT_EQ(late, 1) << "a late subscriber hears the opening at once";
}

TEST_F(ProductConditionUnlockerTest, AListedIdWhoseConfigIsNotAnAreasFailsWithInvalidCast) {
    auto broken = std::make_shared<Configs::DepartureAreaProductConditionUnlockerConfig>();
    SetField(*broken, "Id", std::shared_ptr<const Brackwell::Utils::Persistence::ScriptableId>(unlockerId));
    SetField(*broken, "ProductPersistenceId", Cargo);
    // The listed id has its own name but the unlocker's GUID, so the lookup lands on the broken
    // config itself, which is an unlocker config and not an area.
    SetField(*broken, "DepartureAreaPersistenceIds",
             std::vector<std::shared_ptr<const Level::LevelObjectPersistenceId>>{
                 Level::LevelObjectPersistenceId::Create("Spot", unlockerId->Guid())});
    // This second Init replaces the configs given in SetUp. It is expected to pass; the wrong type
    // shows up once IsUnlocked reads the listed area.
    core->Init(std::make_shared<Configs::ConfigsData>(std::vector<std::shared_ptr<const Configs::ConfigBase>>{broken}));
    EXPECT_THROW(core->IsUnlocked(), InvalidCast);
}

} // namespace

// The scripted player of the long runs on the full level: area B's flights
// ask for fish crates, so it fishes (boards the boat at the fish pier,
// catches fish off it, lands in the mooring) and drops the catch on the
// crate packer's table, whose crates area B's carriers load, and area B's
// flights go out; found seated in the boat, it sails back and lands before
// anything else; found held on an area's level pad by its screen, it closes
// the screen and goes on.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/session/HarbourAutoPlayer.hpp"
#include "level/departures/DepartureArea.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/e2e/FullLevelSave.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/boat/WeaponBoatFlow.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/player/IPlayerCharacterService.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using Brackwell::Dockmere::Level::Departures::DepartureArea;
using Brackwell::Dockmere::Testing::GameDriver;

class ScriptedPlayerFishingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::SaveFullLevel(Driver.DataDir());
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
        AreaA = At<DepartureArea>("Level/DepartureAreaA");
        AreaB = At<DepartureArea>("Level/DepartureAreaB");
        Boat = At<Boat::WeaponBoatFlow>("Harbour/FishPier/Boat");
        Table = At<ItemsStacking::ProductsStack>("Level/CratePacker/Table");
        ASSERT_TRUE(AreaA && AreaB && Boat && Table);
        // Past the tutorial's flights, as the tutorial's last step counts them.
        AreaA->PrependingConditionsPassed()->SetValue(
            int(AreaA->Upgrades()->Config().GetPrependingFlightConditions().size()));
    }

    template <class T>
    T* At(const char* path) const {
        GameObject* object = Driver.Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    GameDriver Driver;
    DepartureArea* AreaA = nullptr;
    DepartureArea* AreaB = nullptr;
    Boat::WeaponBoatFlow* Boat = nullptr;
    ItemsStacking::ProductsStack* Table = nullptr;
};

TEST_F(ScriptedPlayerFishingTest, ItFishesForTheCratePackerAndAreaBsFlightsGoOut) {
    Game::HarbourAutoPlayer player(Driver.Play());
    bool boarded = false;
    int mostOnTable = 0;
    int areaBFlights = 0;
    bool wasPlaying = AreaB->IsFlightPlaying();
    const double until = Driver.Session().GameSeconds() + 8 * 60.0;
    while (Driver.Session().GameSeconds() < until && areaBFlights < 2) {
        player.Update();
        Driver.Session().Step();
        boarded = boarded || Boat->IsAboard();
        mostOnTable = std::max(mostOnTable, Table->Count());
        const bool playing = AreaB->IsFlightPlaying();
        if (wasPlaying && !playing) ++areaBFlights;
        wasPlaying = playing;
    }
    EXPECT_TRUE(boarded) << "the player never went out in the boat";
    EXPECT_GT(mostOnTable, 0) << "no fish reached the crate packer's table";
    EXPECT_EQ(areaBFlights, 2) << "area B's flights did not go out (last errand: " << player.Doing() << ")";
}

TEST_F(ScriptedPlayerFishingTest, FoundInTheBoatItSailsBackAndLandsFirst) {
    // Seated in the boat at the mooring, as a walk across the pier's pad does.
    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    ASSERT_TRUE(Driver.WalkTo("Harbour/FishPier/BoardingZone", 2.5f, 60.0));
    auto player = Driver.Session().Context().SceneContainer(*Driver.Engine().FindScene("Gameplay"))
                      ->Resolve<Gameplay::Player::IPlayerCharacterService>();
    GameObject* zone = Driver.Find("Harbour/FishPier/BoardingZone");
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(Driver.HoldJoystickToward(player->Character()->GetTransform().Position(), zone->GetTransform().Position()));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Boat->IsAboard(); }, 3.0, "the player boards"));
    Driver.ReleaseJoystick();
    ASSERT_FALSE(Boat->DeparturedOnce()) << "the boat never left the mooring";

    Game::HarbourAutoPlayer scripted(Driver.Play());
    bool firstErrandSailsHome = false;
    const double until = Driver.Session().GameSeconds() + 90.0;
    while (Driver.Session().GameSeconds() < until && Boat->IsAboard()) {
        scripted.Update();
        Driver.Session().Step();
        if (scripted.ErrandsStarted() == 1 && scripted.Doing() == "sail back to the fish pier") firstErrandSailsHome = true;
    }
    EXPECT_TRUE(firstErrandSailsHome) << "its first errand was " << scripted.Doing();
    EXPECT_FALSE(Boat->IsAboard()) << "the player is still in the boat";
    EXPECT_EQ(scripted.ErrandsAbandoned(), 0) << scripted.LastAbandoned();
    EXPECT_TRUE(Boat->DeparturedOnce()) << "it sailed out of the mooring first, as landing asks";
}

TEST_F(ScriptedPlayerFishingTest, StoppedOnAnAreasLevelPadItClosesTheLevelScreenAndGoesOn) {
    // Standing still on area B's gold pad opens the level screen, which
    // holds the player in place until it is closed.
    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    ASSERT_TRUE(Driver.WalkTo("Level/DepartureAreaB/LevelUp/Zone", 0.4f, 60.0));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.Find("Hud/DepartureAreaLevelScreen") != nullptr; }, 5.0,
                                 "the level screen opens"));

    Game::HarbourAutoPlayer scripted(Driver.Play());
    const double until = Driver.Session().GameSeconds() + 60.0;
    while (Driver.Session().GameSeconds() < until && scripted.ErrandsStarted() < 3) {
        scripted.Update();
        Driver.Session().Step();
    }
    EXPECT_EQ(Driver.Find("Hud/DepartureAreaLevelScreen"), nullptr) << "the level screen is still open";
    EXPECT_GE(scripted.ErrandsStarted(), 3) << "stuck at " << scripted.Doing();
    EXPECT_EQ(scripted.ErrandsAbandoned(), 0) << scripted.LastAbandoned();
}

} // namespace

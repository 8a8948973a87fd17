// The shipped game's player-upgrade station: the player walks onto it and
// stands still, the screen opens and blocks walking; each upgrade bought
// with money or for a rewarded video (speed and capacity both ways) closes
// the screen, plays its presentation and opens a fresh one; the close button
// ends the visit, and only stepping out and back opens the next; the bought
// levels survive a restart.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "progression/upgrades/GameplayUpgradesLevelStorage.hpp"
#include "progression/upgrades/IServiceCountersLevelUpSource.hpp"
#include "shell/products/CommonProductStorageExtension.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/settings/GameplayUpgradeKind.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/e2e/TutorialSave.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using Configs::GameplayUpgradeKind;
using Gameplay::Player::IPlayerCharacterService;
using Testing::GameDriver;

constexpr const char* Screen = "Hud/GameplayUpgradesScreen";

class PlayerUpgradeStationTest : public ::testing::Test {
protected:
    GameDriver Driver;

    // The tutorial is over: it no longer holds back the spot and the station.
    void SetUp() override { Brackwell::Dockmere::Testing::SaveTutorialAt(Driver.DataDir(), Brackwell::Dockmere::Testing::TutorialSteps); }

    void Launch() {
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        auto container = Driver.Session().Context().SceneContainer(*gameplay);
        Player = container->Resolve<IPlayerCharacterService>();
        Levels = container->Resolve<Progression::GameplayUpgradesLevelStorage>();
        ASSERT_NE(Player->Character(), nullptr);
    }

    std::shared_ptr<Persistence::ProductPersistentComponent> Money() const {
        auto wallet = Driver.Session().Context().Project().Resolve<Products::ICommonProductStorage>();
        for (const auto& money : wallet->GetAll()) return money;
        return nullptr;
    }
    Vector3 Where() const { return Player->Character()->GetTransform().Position(); }
    int Level(GameplayUpgradeKind kind) const { return Levels->GetLevelProp(kind).Value(); }

    // Walks onto the station's pad and stands there until its screen opens.
    void WalkOntoTheStation() {
        GameObject* station = Driver.Find("Harbour/PlayerUpgradeStation");
        ASSERT_NE(station, nullptr) << "the station stands in the harbour";
        const Vector3 pad = station->GetTransform().Position();
        ASSERT_TRUE(Driver.SteerAlong({pad}, [this] { return Where(); }, 0.5f, 20.0));
        ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.Find(Screen) != nullptr; }, 3.0, "the upgrades screen opens"));
    }

    // Buys through the row's button and waits for the next screen.
    void Buy(const std::string& row, const std::string& button, int screensBefore) {
        ASSERT_TRUE(Driver.PressButton(std::string(Screen) + "/Panel/Rows/" + row + "/" + button)) << row;
        ASSERT_TRUE(Driver.WaitForEvent("GameplayUpgradesScreenHide", 10.0, screensBefore)) << row;
        ASSERT_TRUE(Driver.WaitForEvent("GameplayUpgradesScreenShow", 15.0, screensBefore + 1))
            << "a fresh screen opens after the " << row << " presentation";
        ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.Find(Screen) != nullptr; }, 3.0, "the fresh screen"));
    }

    std::shared_ptr<IPlayerCharacterService> Player;
    std::shared_ptr<Progression::GameplayUpgradesLevelStorage> Levels;
};

TEST_F(PlayerUpgradeStationTest, ThePlayerBuysLevelsWithMoneyAndAVideoAndTheySurviveARestart) {
    Launch();
    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    Driver.Session().RunFrames(2);
    Money()->SetValue(1000);

    // Walking across the pad without stopping opens nothing.
    GameObject* station = Driver.Find("Harbour/PlayerUpgradeStation");
    ASSERT_NE(station, nullptr);
    const Vector3 pad = station->GetTransform().Position();
    ASSERT_TRUE(Driver.SteerAlong({pad + Vector3(-3, 0, 0), pad + Vector3(4, 0, 0)}, [this] { return Where(); }, 0.5f, 20.0));
    Driver.Session().RunFor(0.5);
    EXPECT_EQ(Driver.Analytics().Count("GameplayUpgradesScreenShow"), 0) << "the player never stood still on the pad";

    WalkOntoTheStation();
    EXPECT_EQ(Driver.Analytics().Count("GameplayUpgradesScreenShow"), 1);
    const Vector3 standing = Where();
    ASSERT_TRUE(Driver.HoldJoystick({1, 0}));
    Driver.Session().RunFor(0.5);
    Driver.ReleaseJoystick();
    EXPECT_LT(glm::distance(Where(), standing), 0.05f) << "the player cannot walk while the screen is up";

    Buy("MoveSpeed", "Buy", 1);
    EXPECT_EQ(Level(GameplayUpgradeKind::PlayerMoveSpeed), 1);
    EXPECT_EQ(Money()->Value(), 1000 - 120) << "the first speed level costs its table price";

    Buy("StackCapacity", "Video", 2);
    EXPECT_EQ(Level(GameplayUpgradeKind::PlayerStackCapacity), 1) << "a watched video buys the level";
    EXPECT_EQ(Money()->Value(), 880) << "a video level costs no money";

    // The service time: the camera visits the harbour's service counter.
    Buy("ServiceTime", "Video", 3);
    EXPECT_EQ(Level(GameplayUpgradeKind::ExchangeServiceDuration), 1);
    {
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        auto counters =
            Driver.Session().Context().SceneContainer(*gameplay)->Resolve<Progression::IServiceCountersLevelUpSource>();
        const auto visited = counters->GetServiceCounters();
        ASSERT_FALSE(visited.empty()) << "the harbour's check-in counter is visited";
        EXPECT_FLOAT_EQ(visited.front().CurrentServiceDuration(), 1.6f) << "the counter serves at the new level's time";
    }

    Buy("MoveSpeed", "Video", 4);
    EXPECT_EQ(Level(GameplayUpgradeKind::PlayerMoveSpeed), 2);
    EXPECT_EQ(Money()->Value(), 880);
    EXPECT_EQ(Driver.Analytics().Count("GameplayUpgrade"), 4);

    ASSERT_TRUE(Driver.PressButton(std::string(Screen) + "/Panel/Close"));
    ASSERT_TRUE(Driver.WaitForEvent("GameplayUpgradesScreenHide", 5.0, 5));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.Find(Screen) == nullptr; }, 2.0, "the screen is gone"));
    Driver.Session().RunFor(1.0);
    EXPECT_EQ(Driver.Analytics().Count("GameplayUpgradesScreenShow"), 5)
        << "standing on after closing does not reopen the screen";

    const Vector3 before = Where();
    ASSERT_TRUE(Driver.HoldJoystick({0, -1}));
    Driver.Session().RunFor(0.6);
    Driver.ReleaseJoystick();
    EXPECT_GT(glm::distance(Where(), before), 1.0f) << "the player walks again once the screen is closed";

    // Stepping out and standing on the pad again opens a new visit: the
    // capacity level with money.
    WalkOntoTheStation();
    EXPECT_EQ(Driver.Analytics().Count("GameplayUpgradesScreenShow"), 6);
    Buy("StackCapacity", "Buy", 6);
    EXPECT_EQ(Level(GameplayUpgradeKind::PlayerStackCapacity), 2);
    EXPECT_EQ(Money()->Value(), 880 - 400) << "the capacity level is paid at its second price";
    ASSERT_TRUE(Driver.PressButton(std::string(Screen) + "/Panel/Close"));
    ASSERT_TRUE(Driver.WaitForEvent("GameplayUpgradesScreenHide", 5.0, 7));

    Driver.Close();
    Launch();
    EXPECT_EQ(Level(GameplayUpgradeKind::PlayerMoveSpeed), 2) << "the bought levels are in the save";
    EXPECT_EQ(Level(GameplayUpgradeKind::PlayerStackCapacity), 2);
    EXPECT_EQ(Level(GameplayUpgradeKind::ExchangeServiceDuration), 1);
    EXPECT_EQ(Money()->Value(), 480);
}

} // namespace

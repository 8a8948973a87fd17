// The shipped harbour's spend-to-unlock spot: locked at the first launch with
// its price on the ground, paid by the player standing still on its pad over
// the player's unlock time in flying coins, opened with its cut-scene (the
// camera flies to the kiosk, which appears, and back), and still open, with
// the wallet as it was left, on the next launch.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "level/level/ILevelService.hpp"
#include "level/unlockers/ProductSpendUnlockerCore.hpp"
#include "level/unlockers/ProductSpendUnlockerView.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "shell/products/MoneyAnimation.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/e2e/LevelSave.hpp"
#include "tests/e2e/TutorialSave.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace {

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Gameplay::Player::IPlayerCharacterService;
using Brackwell::Dockmere::Level::ILevelService;
using Brackwell::Dockmere::Level::ProductSpendUnlockerCore;
using Brackwell::Dockmere::Level::ProductSpendUnlockerView;
using Brackwell::Dockmere::Level::Unlocker;
using Brackwell::Dockmere::Level::UnlockerState;
using Brackwell::Dockmere::Testing::GameDriver;

constexpr const char* Spot = "Level/HarbourKioskUnlock";
constexpr int Price = 50;
constexpr int StartingMoney = 100;

class SpendUnlockTest : public ::testing::Test {
protected:
    GameDriver Driver;

    // The tutorial is over: it no longer holds back the spot and the station;
    // the wallet holds more than the 30 it starts with.
    void SetUp() override {
        Brackwell::Dockmere::Testing::SaveTutorialAt(Driver.DataDir(), Brackwell::Dockmere::Testing::TutorialSteps);
        Brackwell::Dockmere::Testing::SaveMoney(Driver.DataDir(), StartingMoney);
    }

    void Launch() {
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        ASSERT_NE(gameplay, nullptr);
        auto scope = Driver.Session().Context().SceneContainer(*gameplay);
        Player = scope->Resolve<IPlayerCharacterService>();
        Level = scope->Resolve<ILevelService>();
        ASSERT_NE(Player->Character(), nullptr);
        GameObject* spot = Driver.Find(Spot);
        ASSERT_NE(spot, nullptr);
        TheUnlocker = spot->GetComponent<Unlocker>();
        Core = spot->GetComponent<ProductSpendUnlockerCore>();
        View = spot->GetComponent<ProductSpendUnlockerView>();
        ASSERT_TRUE(TheUnlocker && Core && View);
    }
    // The session's services go with it: nothing of it is held past Close.
    void Release() {
        Player.reset();
        Level.reset();
        TheUnlocker = nullptr;
        Core = nullptr;
        View = nullptr;
    }
    void TearDown() override { Release(); }
    Vector3 Where() const { return Player->Character()->GetTransform().Position(); }
    long long Money() const { return Driver.WalletAmount("Money"); }
    bool Shown(const std::string& child) const { return Driver.Find(std::string(Spot) + "/" + child) != nullptr; }
    int FlyingCoins() const {
        GameObject* spot = Driver.Find(Spot);
        int coins = 0;
        for (GameObject* child : spot->Children())
            if (child->GetComponent<Brackwell::Dockmere::Products::MoneyAnimation>()) ++coins;
        return coins;
    }

    std::shared_ptr<IPlayerCharacterService> Player;
    std::shared_ptr<ILevelService> Level;
    Unlocker* TheUnlocker = nullptr;
    ProductSpendUnlockerCore* Core = nullptr;
    ProductSpendUnlockerView* View = nullptr;
};

TEST_F(SpendUnlockTest, StandingOnThePadPaysThePriceOverTheUnlockTimeOpensTheKioskAndKeepsItOpenAfterARestart) {
    Launch();
    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    Driver.Session().RunFor(1.0);
    EXPECT_EQ(TheUnlocker->State(), UnlockerState::Locking);
    EXPECT_FALSE(Shown("Kiosk")) << "the kiosk waits for its unlock";
    EXPECT_TRUE(Shown("PriceDisplay"));
    EXPECT_TRUE(Shown("Zone"));
    EXPECT_EQ(View->ProductAmountLabel()->Text(), "50") << "the price shows on the ground";
    EXPECT_EQ(Money(), StartingMoney);
    {
        // The kiosk's is one of the level's unlockers (with the carriers'
        // rooms beside both departure areas, area B's hidden while area B is
        // closed, the four spots after the kiosk in the unlock order and the
        // animal shelves').
        const auto unlockers = Level->Get<Unlocker>();
        EXPECT_EQ(unlockers.size(), 8u);
        EXPECT_NE(std::find(unlockers.begin(), unlockers.end(), TheUnlocker), unlockers.end());
    }

    // Walk onto the pad; the walk itself pays nothing until the player stops.
    const Vector3 pad = Driver.Find(std::string(Spot) + "/Zone")->GetTransform().Position();
    ASSERT_TRUE(Driver.SteerAlong({pad}, [this] { return Where(); }, 0.4f, 20.0));
    const long long atStop = Money();
    EXPECT_GT(atStop, StartingMoney - Price) << "not yet paid in full when the player stops";

    // Half the unlock time (1 s) pays about half the price, coins flying.
    Driver.Session().RunFor(0.5);
    EXPECT_LT(Money(), atStop) << "standing still pays";
    EXPECT_GT(Money(), StartingMoney - Price);
    EXPECT_GT(FlyingCoins(), 0) << "coins fly from the player to the pad";
    EXPECT_EQ(Core->Paid() + Money(), StartingMoney) << "every coin paid is on the spot";

    ASSERT_TRUE(Driver.WaitForEvent("Unlock", 5.0));
    EXPECT_EQ(Money(), StartingMoney - Price);
    EXPECT_EQ(Core->Paid(), Price);
    EXPECT_TRUE(Driver.WaitUntil([&] { return Shown("Kiosk"); }, 5.0, "the kiosk appears"));
    EXPECT_TRUE(Shown("FocusCamera")) << "the camera flies to the kiosk while it appears";
    EXPECT_TRUE(Driver.WaitUntil([&] { return !Shown("FocusCamera"); }, 10.0, "the camera flies back"));
    EXPECT_EQ(TheUnlocker->State(), UnlockerState::NotLocking);
    EXPECT_FALSE(Shown("PriceDisplay"));
    EXPECT_FALSE(Shown("Zone"));
    Driver.Session().RunFor(2.0);
    EXPECT_EQ(Driver.Analytics().Count("Unlock"), 1) << "one report per opening";
    EXPECT_EQ(Money(), StartingMoney - Price) << "an open spot takes nothing more";

    // A pause writes the save; the next launch starts with the kiosk open.
    Driver.Engine().QueuePause(true);
    Driver.Session().Step();
    Driver.Engine().QueuePause(false);
    Driver.Session().Step();
    EXPECT_EQ(Driver.SavedCount("HarbourKioskUnlock"), Price);
    Release();
    Driver.Close();
    Driver.Analytics().Reports.clear();

    Launch();
    Driver.Session().RunFor(1.0);
    EXPECT_EQ(TheUnlocker->State(), UnlockerState::NotLocking);
    EXPECT_TRUE(TheUnlocker->IsUnlocked());
    EXPECT_TRUE(Shown("Kiosk"));
    EXPECT_FALSE(Shown("PriceDisplay"));
    EXPECT_FALSE(Shown("Zone"));
    EXPECT_FALSE(Shown("FocusCamera")) << "no cut-scene for a spot open at start";
    EXPECT_EQ(Driver.Analytics().Count("Unlock"), 0);
    EXPECT_EQ(Money(), StartingMoney - Price);
}

} // namespace

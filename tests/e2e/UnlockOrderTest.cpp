// The shipped harbour's unlock order, played with money the test puts in
// the wallet: once the tutorial is over the kiosk's spot is the only one
// shown; each spot the player pays opens its station, which works, and only
// then shows the next spot (second check-in counter, fishing pier with the
// sushi kitchen, crate packer, departure area B). A restart keeps every one
// open. The counters' animal shelves open when area A's level asks for
// animals, whatever the order has reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/session/HarbourAutoPlayer.hpp"
#include "game/session/RecordingAnalyticsSdk.hpp"
#include "level/departures/DepartureArea.hpp"
#include "level/exchangers/ProductExchanger.hpp"
#include "level/level/ILevelService.hpp"
#include "level/level/LevelObjectBehaviourBase.hpp"
#include "level/queues/CharacterQueue.hpp"
#include "level/stations/ProductSender.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "platform/services/AnalyticsDictionary.hpp"
#include "platform/tasks/Forget.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/products/CommonProductsData.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/settings/DepartureAreaUpgradeKind.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/e2e/FullLevelSave.hpp"
#include "tests/e2e/TutorialSave.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/stacking/ProductsStack.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using Brackwell::Dockmere::Level::ILevelService;
using Brackwell::Dockmere::Level::Unlocker;
using Brackwell::Dockmere::Level::UnlockerState;
using Brackwell::Dockmere::Products::ProductPersistenceId;
using Brackwell::Dockmere::Testing::GameDriver;

struct Spot {
    const char* Path;
    const char* Id;
    int Price;
};

// The ordered spots with the prices of data/ConfigsData.json.
const std::vector<Spot> Order = {
    {"Level/HarbourKioskUnlock", "HarbourKioskUnlock", 50},
    {"Level/CounterTwoUnlock", "CounterTwoUnlock", 80},
    {"Level/FishingUnlock", "FishingUnlock", 150},
    {"Level/CratePackerUnlock", "CratePackerUnlock", 250},
    {"Level/DepartureAreaBUnlock", "DepartureAreaBUnlock", 400},
};

class UnlockOrderTest : public ::testing::Test {
protected:
    GameDriver Driver;
    std::shared_ptr<ILevelService> Levels;
    std::shared_ptr<Gameplay::Player::IPlayerCharacterService> Player;

    // The tutorial is over: it no longer holds the kiosk's spot back.
    void SetUp() override { Testing::SaveTutorialAt(Driver.DataDir(), Testing::TutorialSteps); }
    void TearDown() override {
        Levels.reset();
        Player.reset();
    }

    void Launch() {
        Levels.reset();
        Player.reset();
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        ASSERT_NE(gameplay, nullptr);
        auto scope = Driver.Session().Context().SceneContainer(*gameplay);
        Levels = scope->Resolve<ILevelService>();
        Player = scope->Resolve<Gameplay::Player::IPlayerCharacterService>();
        ASSERT_NE(Player->Character(), nullptr);
        ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
        Driver.Session().RunFrames(2);
    }

    void SetMoney(int amount) {
        auto& project = Driver.Session().Context().Project();
        auto data = project.Resolve<Products::CommonProductsData>();
        auto storage = project.Resolve<Products::ICommonProductStorage>();
        for (const auto& currency : data->GetAll()) {
            if (currency.Id()->Name() != "Money") continue;
            std::shared_ptr<Persistence::ProductPersistentComponent> value;
            ASSERT_TRUE(storage->TryGet(*currency.Id(), value) && value);
            value->SetValue(amount);
        }
    }

    std::shared_ptr<const ProductPersistenceId> Product(const std::string& name) const {
        return Driver.IdAsset<ProductPersistenceId>(name);
    }

    Unlocker* UnlockerAt(const char* path) const {
        GameObject* object = Driver.Find(path, false);
        return object ? object->GetComponent<Unlocker>() : nullptr;
    }

    bool IsActive(const std::string& path) const {
        GameObject* object = Driver.Find(path, false);
        return object && object->ActiveInHierarchy();
    }

    Level::ProductSender* Sender(const char* path) const {
        GameObject* object = Driver.Find(path, false);
        return object ? object->GetComponent<Level::ProductSender>() : nullptr;
    }

    Level::Departures::DepartureArea* Area(const char* path) const {
        GameObject* object = Driver.Find(path, false);
        return object ? object->GetComponent<Level::Departures::DepartureArea>() : nullptr;
    }

    template <class T>
    bool Registered(const T* object) const {
        for (T* registered : Levels->Get<T>()) {
            if (registered == object) return true;
        }
        return false;
    }

    // Walks onto the spot's pad and stands still until it has opened and
    // its opening has played; the "Unlock" report names it with its price.
    void PayAndOpen(const Spot& spot, int unlocksBefore) {
        SCOPED_TRACE(spot.Id);
        Unlocker* unlocker = UnlockerAt(spot.Path);
        ASSERT_NE(unlocker, nullptr);
        // Its turn comes once the spot before it has played its opening.
        ASSERT_TRUE(Driver.WaitUntil([&] { return unlocker->State() == UnlockerState::Locking; }, 10.0, "its turn"));
        ASSERT_TRUE(IsActive(std::string(spot.Path) + "/PriceDisplay")) << "the price shows on the ground";
        SetMoney(5000);
        ASSERT_TRUE(Driver.WalkTo(std::string(spot.Path) + "/Zone", 0.5f, 60.0));
        Driver.ReleaseJoystick();
        ASSERT_TRUE(Driver.WaitForEvent("Unlock", 10.0, unlocksBefore + 1));
        const auto& report = Driver.Analytics().Reports;
        decltype(&report.front()) last = nullptr;
        for (const auto& r : report) {
            if (r.Name == "Unlock") last = &r;
        }
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->Params.Get<std::string>("Name"), spot.Id);
        EXPECT_EQ(last->Params.Get<std::int32_t>("Amount"), spot.Price);
        // Its stations come into play once its opening has played.
        ASSERT_TRUE(Driver.WaitUntil(
            [&] {
                const auto& targets = unlocker->GetTargetObjects();
                return unlocker->State() == UnlockerState::NotLocking &&
                       (targets.empty() || Registered<Level::LevelObjectBehaviourBase>(targets.front().Get()));
            },
            5.0, "the opening has played"));
        EXPECT_EQ(Driver.Session().Wallet().front().Amount, 5000 - spot.Price) << "the spot took its price";
        EXPECT_FALSE(IsActive(std::string(spot.Path) + "/PriceDisplay")) << "the price is gone";
    }

    // Puts items on the player's stack and walks it onto a pad.
    void CarryTo(const char* product, int count, const std::string& pad) {
        auto id = Product(product);
        ASSERT_NE(id, nullptr) << product;
        for (int i = 0; i < count; ++i) Player->Character()->ProductsStack().Push({id, false});
        ASSERT_TRUE(Driver.WalkTo(pad, 0.4f, 60.0));
        Driver.ReleaseJoystick();
    }

    void CheckLaterSpotsHidden(std::size_t from) const {
        for (std::size_t i = from; i < Order.size(); ++i) {
            SCOPED_TRACE(Order[i].Id);
            Unlocker* later = UnlockerAt(Order[i].Path);
            ASSERT_NE(later, nullptr);
            EXPECT_EQ(later->State(), UnlockerState::NotVisible) << "waits its turn unseen";
            EXPECT_FALSE(IsActive(std::string(Order[i].Path) + "/Zone"));
        }
    }
};

TEST_F(UnlockOrderTest, TheSpotsOpenInOrderEachOpeningAWorkingStationAndStayOpenAfterARestart) {
    Launch();
    EXPECT_EQ(Levels->Get<Level::ProductExchanger>().size(), 1u) << "one counter at the start";
    EXPECT_EQ(Levels->Get<Level::Departures::DepartureArea>().size(), 1u) << "one area at the start";
    for (const char* hidden : {"Level/CheckInCounter2", "Level/SushiKitchen", "Level/CratePacker", "Level/DepartureAreaB",
                               "Harbour/FishPier", "Harbour/FishShoal", "Harbour/UpgradeSpots/FishingBoatUpgradeSpot"}) {
        EXPECT_FALSE(IsActive(hidden)) << hidden << " waits for its spot";
    }
    CheckLaterSpotsHidden(1);

    // The kiosk.
    PayAndOpen(Order[0], 0);
    CheckLaterSpotsHidden(2);

    // The second counter: passes laid on both desks, a passenger sent to
    // the new one hands in its luggage there.
    PayAndOpen(Order[1], 1);
    CheckLaterSpotsHidden(3);
    ASSERT_TRUE(IsActive("Level/CheckInCounter2"));
    auto* counter2 = Driver.Find("Level/CheckInCounter2")->GetComponent<Level::ProductExchanger>();
    ASSERT_NE(counter2, nullptr);
    EXPECT_TRUE(Registered(counter2));
    EXPECT_EQ(Levels->Get<Level::ProductExchanger>().size(), 2u);
    auto* luggage2 = Sender("Level/CheckInCounter2/LuggagePickup");
    ASSERT_NE(luggage2, nullptr);
    EXPECT_TRUE(Registered(luggage2));
    EXPECT_FALSE(IsActive("Level/CheckInCounter2/AnimalPickup")) << "the animal shelf waits for area A's level";
    CarryTo("BoardingPass", 4, "Level/CheckInCounter/PassDrop");
    ASSERT_TRUE(Driver.WaitUntil([&] { return Player->Character()->ProductsStack().Count() == 0; }, 5.0, "passes laid on desk 1"));
    CarryTo("BoardingPass", 4, "Level/CheckInCounter2/PassDrop");
    ASSERT_TRUE(Driver.WaitUntil([&] { return Player->Character()->ProductsStack().Count() == 0; }, 5.0, "passes laid on desk 2"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return luggage2->ProductsAmountProp().Value() >= 1; }, 90.0,
                                 "the second counter serves a passenger"));

    // The fishing pier and the sushi kitchen: fish dropped at the kitchen become sushi.
    PayAndOpen(Order[2], 2);
    CheckLaterSpotsHidden(4);
    for (const char* shown : {"Level/SushiKitchen", "Harbour/FishPier", "Harbour/FishShoal",
                              "Harbour/UpgradeSpots/FishingBoatUpgradeSpot"}) {
        EXPECT_TRUE(IsActive(shown)) << shown;
    }
    auto* sushi = Sender("Level/SushiKitchen/CounterPad");
    ASSERT_NE(sushi, nullptr);
    EXPECT_TRUE(Registered(sushi));
    const int sushiBefore = sushi->ProductsAmountProp().Value();
    CarryTo("Fish", 2, "Level/SushiKitchen/FishDrop/Pad");
    ASSERT_TRUE(Driver.WaitUntil([&] { return sushi->ProductsAmountProp().Value() > sushiBefore; }, 10.0,
                                 "the kitchen cooks the fish"));

    // The crate packer: fish laid on its table come out as crates.
    PayAndOpen(Order[3], 3);
    auto* crates = Sender("Level/CratePacker/OutputPad");
    ASSERT_NE(crates, nullptr);
    EXPECT_TRUE(Registered(crates));
    CarryTo("Fish", 2, "Level/CratePacker/InputPad");
    ASSERT_TRUE(Driver.WaitUntil([&] { return crates->ProductsAmountProp().Value() >= 1; }, 10.0, "the packer packs a crate"));

    // Area B: its own generator sends passengers to it.
    PayAndOpen(Order[4], 4);
    auto* areaB = Area("Level/DepartureAreaB");
    ASSERT_NE(areaB, nullptr);
    EXPECT_TRUE(Registered(areaB));
    EXPECT_TRUE(Registered(Sender("Level/DepartureAreaB/RewardPile"))) << "area B's reward pile pays out";
    EXPECT_NE(areaB->GetPersistenceId()->Name(), Area("Level/DepartureAreaA")->GetPersistenceId()->Name());
    ASSERT_TRUE(Driver.WaitUntil([&] { return areaB->GateCharacterQueue()->ReservedPlacesCount() > 0; }, 40.0,
                                 "area B's generator sends a passenger"));

    // A restart: every spot is open from the start, with no new "Unlock".
    const int unlocks = Driver.Analytics().Count("Unlock");
    Driver.Close();
    Launch();
    for (const Spot& spot : Order) {
        SCOPED_TRACE(spot.Id);
        Unlocker* unlocker = UnlockerAt(spot.Path);
        ASSERT_NE(unlocker, nullptr);
        EXPECT_TRUE(unlocker->IsUnlocked());
        EXPECT_EQ(unlocker->State(), UnlockerState::NotLocking);
    }
    EXPECT_EQ(Levels->Get<Level::ProductExchanger>().size(), 2u);
    EXPECT_EQ(Levels->Get<Level::Departures::DepartureArea>().size(), 2u);
    EXPECT_TRUE(Registered(Sender("Level/CratePacker/OutputPad")));
    EXPECT_TRUE(Registered(Sender("Level/SushiKitchen/CounterPad")));
    EXPECT_TRUE(IsActive("Harbour/FishPier"));
    Driver.Session().RunFor(3.0);
    EXPECT_EQ(Driver.Analytics().Count("Unlock"), unlocks) << "nothing opens again";
}

TEST_F(UnlockOrderTest, TheAnimalShelvesOpenWhenAreaAsLevelAsksForAnimals) {
    Launch();
    auto* area = Area("Level/DepartureAreaA");
    ASSERT_NE(area, nullptr);
    auto* shelf = Sender("Level/CheckInCounter/AnimalPickup");
    ASSERT_NE(shelf, nullptr);
    EXPECT_FALSE(Registered(shelf));
    EXPECT_FALSE(IsActive("Level/CheckInCounter/AnimalPickup"));

    // Area A's second level asks for animals; the level-up refreshes the unlockers.
    area->Upgrades()->Upgrade(Configs::DepartureAreaUpgradeKind::AreaLevel);
    CancellationTokenSource cts;
    Forget(Levels->RefreshUnlockersAsync(cts.Token()));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Registered(shelf); }, 5.0, "the shelf comes into play"));
    EXPECT_TRUE(IsActive("Level/CheckInCounter/AnimalPickup"));
    EXPECT_FALSE(IsActive("Level/CheckInCounter2/AnimalPickup")) << "counter 2 is not open yet";
    EXPECT_FALSE(Registered(Sender("Level/CheckInCounter2/AnimalPickup"))) << "counter 2's spot still holds its shelf";
    const auto* report = Driver.Analytics().Find("Unlock");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Params.Get<std::string>("Name"), "AnimalShelfUnlock");
    EXPECT_EQ(report->Params.Get<std::int32_t>("Amount"), -1);

    // Animals handed in at the counter are picked up at the shelf.
    shelf->AddNotCommonProduct(1);
    ASSERT_TRUE(Driver.WalkTo("Level/CheckInCounter/AnimalPickup", 0.4f, 40.0));
    Driver.ReleaseJoystick();
    ASSERT_TRUE(Driver.WaitUntil([&] { return Player->Character()->ProductsStack().CountOf(Product("Animal")) == 1; }, 5.0,
                                 "the player picks the animal up"));

    Driver.Close();
    Launch();
    EXPECT_TRUE(Registered(Sender("Level/CheckInCounter/AnimalPickup"))) << "open from the start after a restart";
}

// A save in which the second counter is open already: its pad lays passes on
// its own desk (not on the first counter's), and its passenger is served.
TEST_F(UnlockOrderTest, TheSecondCounterOpenInTheSaveTakesPassesOnItsOwnDeskAndServesItsLine) {
    Testing::SaveFullLevel(Driver.DataDir(), Testing::SpotCount - 1);
    Launch();
    ASSERT_TRUE(IsActive("Level/CheckInCounter2"));
    auto* counter1 = Driver.Find("Level/CheckInCounter")->GetComponent<Level::ProductExchanger>();
    auto* counter2 = Driver.Find("Level/CheckInCounter2")->GetComponent<Level::ProductExchanger>();
    ASSERT_NE(counter1, nullptr);
    ASSERT_NE(counter2, nullptr);
    ASSERT_TRUE(Registered(counter1));
    ASSERT_TRUE(Registered(counter2));
    EXPECT_NE(counter2->GetPersistenceId()->Name(), counter1->GetPersistenceId()->Name());
    auto* luggage2 = Sender("Level/CheckInCounter2/LuggagePickup");
    ASSERT_NE(luggage2, nullptr);
    ASSERT_TRUE(Registered(luggage2));
    const int desk1Before = counter1->OutProducts()->Value();
    const int desk2Before = counter2->OutProducts()->Value();

    CarryTo("BoardingPass", 4, "Level/CheckInCounter2/PassDrop");
    int desk2Most = desk2Before;
    ASSERT_TRUE(Driver.WaitUntil(
        [&] {
            desk2Most = std::max(desk2Most, counter2->OutProducts()->Value());
            return Player->Character()->ProductsStack().Count() == 0;
        },
        5.0, "passes laid on desk 2"));
    EXPECT_GT(desk2Most, desk2Before) << "the passes reach counter 2's desk";
    EXPECT_EQ(counter1->OutProducts()->Value(), desk1Before) << "counter 1's desk is left alone";
    ASSERT_TRUE(Driver.WaitUntil([&] { return luggage2->ProductsAmountProp().Value() >= 1; }, 90.0,
                                 "the second counter serves a passenger"));
    EXPECT_EQ(counter1->OutProducts()->Value(), desk1Before) << "counter 1's desk is left alone";
}

// The scripted player of the long runs, on the same save: the passes it
// fetches from the printer for the second counter reach that desk (its walk
// there from the printer does not cross the bin's pad, which would take them
// back to the printer), and the second counter's passengers are served.
TEST_F(UnlockOrderTest, TheScriptedPlayerStocksTheSecondCounterOpenInTheSave) {
    Testing::SaveFullLevel(Driver.DataDir(), Testing::SpotCount - 1);
    Launch();
    auto* counter2 = Driver.Find("Level/CheckInCounter2")->GetComponent<Level::ProductExchanger>();
    ASSERT_NE(counter2, nullptr);
    auto* bin = Driver.Find("Level/ThrowAwayBin/Heap")->GetComponent<ItemsStacking::ProductsStack>();
    ASSERT_NE(bin, nullptr);
    int desk2Most = 0;
    int desk2Last = counter2->SendingStack().Count();
    int served2 = 0;
    int binnedOnTheWay = 0;
    int binLast = bin->Count();
    Game::HarbourAutoPlayer player(Driver.Play());
    const double until = Driver.Session().GameSeconds() + 120.0;
    while (Driver.Session().GameSeconds() < until && served2 == 0) {
        player.Update();
        Driver.Session().Step();
        const int desk2 = counter2->SendingStack().Count();
        desk2Most = std::max(desk2Most, desk2);
        if (desk2 < desk2Last) ++served2;
        desk2Last = desk2;
        if (bin->Count() > binLast && player.Doing().find("CheckInCounter2") != std::string::npos) ++binnedOnTheWay;
        binLast = bin->Count();
    }
    EXPECT_EQ(binnedOnTheWay, 0) << "passes meant for counter 2 went into the bin";
    EXPECT_GT(desk2Most, 0) << "no pass reached counter 2's desk";
    EXPECT_GT(served2, 0) << "counter 2 served nobody";
}

} // namespace

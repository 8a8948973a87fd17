// The whole shipped game from a fresh save, played by the shipped play script
// content/scripts/WholeGame.json through the game driver: the tutorial to the
// first flight, every spot of the unlock order and the carriers' room,
// fishing with the boat, the boat's upgrade spot and the player-upgrade
// station, then area B's first flight: its officers board its passengers,
// the carrier hired in its own room brings the luggage, the player brings
// the crates packed from caught fish, launches and collects the reward.
// The script restarts the game (pause, relaunch on the save) after the
// first flight, after the unlocks and at the end; at each restart this
// test reads the harbour just before the pause and again after the launch
// and finds it as it was, and checks what the part before it achieved.
// Money beyond the first flight's comes from the script's AddToWallet
// commands, standing in for the many flights that would earn it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/session/PlayScript.hpp"
#include "level/departures/DepartureArea.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "level/exchangers/ProductExchanger.hpp"
#include "level/stations/ProductSender.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "progression/upgrades/GameplayUpgradesLevelStorage.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "shell/settings/DepartureAreaUpgradeKind.hpp"
#include "shell/settings/GameplayUpgradeKind.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "shell/startup/TotalDeparturesStartedService.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/boat/WeaponBoatFlow.hpp"
#include "world/assistants/CarryAssistantGenerator.hpp"
#include "world/boat/WeaponBoatView.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using Brackwell::Dockmere::Configs::DepartureAreaUpgradeKind;
using Brackwell::Dockmere::Configs::GameplayUpgradeKind;
using Brackwell::Dockmere::Game::PlayScript;
using Brackwell::Dockmere::Testing::GameDriver;

// Each spend spot the script pays, by object path and persistence id, with
// its price (data/ConfigsData.json).
struct Spot {
    const char* Path;
    const char* Id;
    int Price;
};
const std::vector<Spot> Spots = {
    {"Level/HarbourKioskUnlock", "HarbourKioskUnlock", 50},
    {"Level/CounterTwoUnlock", "CounterTwoUnlock", 80},
    {"Level/FishingUnlock", "FishingUnlock", 150},
    {"Level/CratePackerUnlock", "CratePackerUnlock", 250},
    {"Level/DepartureAreaBUnlock", "DepartureAreaBUnlock", 400},
    {"Level/AreaAAssistants/CrewUnlock", "AreaAAssistantsUnlock", 50},
};
// Area B's carriers' room, paid in the third part for area B's first
// flight.
const Spot AreaBRoom = {"Level/AreaBAssistants/CrewUnlock", "AreaBAssistantsUnlock", 100};
// Opened by area A's level, not paid for.
constexpr const char* AnimalShelves = "AnimalShelfUnlock";

// Station stocks, by object path: what lies on a desk or a pile.
const std::vector<const char*> Senders = {
    "Level/CheckInCounter/LuggagePickup", "Level/CheckInCounter2/LuggagePickup", "Level/DepartureAreaA/RewardPile",
    "Level/DepartureAreaB/RewardPile",    "Level/SushiKitchen/CounterPad",       "Level/CratePacker/OutputPad",
};
const std::vector<const char*> Desks = {"Level/CheckInCounter", "Level/CheckInCounter2"};

const std::vector<DepartureAreaUpgradeKind> AreaKinds = {
    DepartureAreaUpgradeKind::AreaLevel, DepartureAreaUpgradeKind::AssistantCount,
    DepartureAreaUpgradeKind::AssistantStackCapacity, DepartureAreaUpgradeKind::AssistantMoveSpeed};
const std::vector<GameplayUpgradeKind> PlayerKinds = {GameplayUpgradeKind::PlayerMoveSpeed, GameplayUpgradeKind::PlayerStackCapacity,
                                                      GameplayUpgradeKind::ExchangeServiceDuration};

// What a restart must keep. -1 stands for "not there".
struct Harbour {
    long long Money = -1;
    int DeparturesStarted = -1;
    std::size_t TutorialStepsLeft = 0;
    std::map<std::string, bool> Open;
    std::map<std::string, int> Stock;
    // "<area>/<kind>" -> level.
    std::map<std::string, int> AreaLevels;
    std::map<std::string, int> PlayerLevels;
    int BoatCapacity = -1;
    int Carriers = -1;
    int AreaBCarriers = -1;

    bool operator==(const Harbour&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Harbour& h) {
    out << "money " << h.Money << ", departures " << h.DeparturesStarted << ", tutorial steps left " << h.TutorialStepsLeft
        << ", boat capacity " << h.BoatCapacity << ", carriers " << h.Carriers << ", area B's carriers " << h.AreaBCarriers;
    for (const auto& [id, open] : h.Open) out << ", " << id << (open ? " open" : " shut");
    for (const auto& [path, n] : h.Stock) out << ", " << path << " " << n;
    for (const auto& [kind, n] : h.AreaLevels) out << ", " << kind << " " << n;
    for (const auto& [kind, n] : h.PlayerLevels) out << ", " << kind << " " << n;
    return out;
}

class WholeGameTest : public ::testing::Test {
protected:
    GameDriver Driver;

    template <class T>
    T* Component(const std::string& path, bool activeOnly = false) const {
        GameObject* object = Driver.Find(path, activeOnly);
        return object ? object->GetComponent<T>() : nullptr;
    }

    std::shared_ptr<Container> Scope() const {
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        return gameplay ? Driver.Session().Context().SceneContainer(*gameplay) : nullptr;
    }

    long long Money() const {
        for (const auto& entry : Driver.Session().Wallet())
            if (entry.Currency == "Money") return entry.Amount;
        return -1;
    }

    int AreaLevel(const char* area, DepartureAreaUpgradeKind kind) const {
        auto* departures = Component<Level::Departures::DepartureArea>(area);
        if (!departures || !departures->Upgrades()) return -1;
        return departures->Upgrades()->GetLevelProp(kind).Value();
    }

    // Holds nothing of the session, so a restart may follow at once.
    Harbour Read() const {
        Harbour h;
        h.Money = Money();
        auto scope = Scope();
        if (!scope) return h;
        h.DeparturesStarted = scope->Resolve<Departures::TotalDeparturesStartedService>()->CountProp().Value();
        if (GameObject* manager = Driver.Find("TutorialQuests/Manager")) h.TutorialStepsLeft = manager->ChildCount();
        for (const Spot& spot : Spots) {
            auto* unlocker = Component<Level::Unlocker>(spot.Path);
            h.Open[spot.Id] = unlocker && unlocker->IsUnlocked();
        }
        auto* room = Component<Level::Unlocker>(AreaBRoom.Path);
        h.Open[AreaBRoom.Id] = room && room->IsUnlocked();
        auto* shelves = Component<Level::Unlocker>("Level/AnimalShelfUnlock");
        h.Open[AnimalShelves] = shelves && shelves->IsUnlocked();
        // A station its spot holds back has no stock yet.
        for (const char* path : Senders) {
            auto* sender = Component<Level::ProductSender>(path, true);
            h.Stock[path] = sender ? sender->ProductsAmountProp().Value() : -1;
        }
        for (const char* path : Desks) {
            auto* desk = Component<Level::ProductExchanger>(path, true);
            h.Stock[path] = desk && desk->OutProducts() ? desk->OutProducts()->Value() : -1;
        }
        for (const char* area : {"Level/DepartureAreaA", "Level/DepartureAreaB"}) {
            for (DepartureAreaUpgradeKind kind : AreaKinds) {
                h.AreaLevels[std::string(area) + "/" + std::string(Configs::EnumName(kind))] = AreaLevel(area, kind);
            }
        }
        auto levels = scope->Resolve<Progression::GameplayUpgradesLevelStorage>();
        for (GameplayUpgradeKind kind : PlayerKinds) h.PlayerLevels[std::string(Configs::EnumName(kind))] = levels->GetLevelProp(kind).Value();
        auto* boat = Component<Boat::WeaponBoatFlow>("Harbour/FishPier/Boat");
        if (boat && boat->View()) h.BoatCapacity = boat->View()->Capacity();
        auto* carriers = Component<Gameplay::Assistants::CarryAssistantGenerator>("Level/AreaAAssistants/Crew/CarryAssistants", true);
        if (carriers) h.Carriers = static_cast<int>(carriers->Assistants().size());
        auto* areaBCarriers =
            Component<Gameplay::Assistants::CarryAssistantGenerator>("Level/AreaBAssistants/Crew/CarryAssistants", true);
        if (areaBCarriers) h.AreaBCarriers = static_cast<int>(areaBCarriers->Assistants().size());
        return h;
    }

    // Runs the script's commands [first, last), failing the test on the
    // first that fails.
    ::testing::AssertionResult Play(std::size_t first, std::size_t last) {
        std::ostringstream log;
        const auto result = Script.Run(Driver.Play(), log, first, last);
        if (result) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.Message() << "\n" << log.str();
    }

    // The next Restart command's index from `from` on.
    std::size_t NextRestart(std::size_t from) const {
        const auto& commands = Script.Commands();
        for (std::size_t i = from; i < commands.size(); ++i)
            if (commands[i].Kind == "Restart") return i;
        return commands.size();
    }

    // Plays up to the next restart and returns the harbour as it stands at
    // the pause.
    Harbour PlayToRestart() {
        PlayPart();
        return Read();
    }
    void PlayPart() {
        Restart = NextRestart(Next);
        EXPECT_LT(Restart, Script.Commands().size()) << "the script restarts here";
        EXPECT_TRUE(Play(Next, Restart));
    }

    // Plays the restart; the saved counts are those the pause wrote, and the
    // launched game reads them back.
    void RestartAndCompare(const Harbour& paused) {
        ASSERT_TRUE(Play(Restart, Restart + 1));
        Next = Restart + 1;
        EXPECT_EQ(Driver.SavedCount("Money"), paused.Money) << "the pause saved the wallet";
        for (const Spot& spot : Spots) {
            if (paused.Open.at(spot.Id)) {
                EXPECT_EQ(Driver.SavedCount(spot.Id), spot.Price) << spot.Id << " saved as paid";
            }
        }
        if (paused.Open.at(AreaBRoom.Id)) {
            EXPECT_EQ(Driver.SavedCount(AreaBRoom.Id), AreaBRoom.Price) << "area B's room saved as paid";
        }
        EXPECT_EQ(Driver.SavedCount("CheckInCounter"), paused.Stock.at("Level/CheckInCounter")) << "the passes on the desk saved";
        Harbour launched = Read();
        // The crews' rooms open as the level starts and their generators
        // hire the bought counts a moment later.
        EXPECT_TRUE(Driver.WaitUntil(
            [&] {
                const Harbour now = Read();
                return now.Carriers == paused.Carriers && now.AreaBCarriers == paused.AreaBCarriers;
            },
            5.0, "the crews hired again"));
        launched.Carriers = Read().Carriers;
        launched.AreaBCarriers = Read().AreaBCarriers;
        EXPECT_EQ(launched, paused) << "after the restart: " << launched << "\nat the pause: " << paused;
        EXPECT_EQ(Driver.Session().Summary().Counts().UnlocksOpened, 0) << "nothing opens again";
    }

    PlayScript Script = PlayScript::Load(std::filesystem::path(DOCKMERE_SOURCE_DIR) / "content/scripts/WholeGame.json");
    std::size_t Next = 0;
    std::size_t Restart = 0;
};

TEST_F(WholeGameTest, TheShippedScriptPlaysTheWholeGameAndEachRestartFindsTheHarbourAsItWas) {
    Driver.Boot();

    // The tutorial to the first flight and its coins: the kiosk's step is
    // next, nothing is open yet.
    const Harbour firstFlight = PlayToRestart();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Driver.Session().Summary().Counts().FlightsCompleted, 1);
    EXPECT_EQ(firstFlight.DeparturesStarted, 1);
    EXPECT_EQ(firstFlight.Money, 30 + 100) << "the starting wallet and the first flight's reward";
    EXPECT_GE(firstFlight.TutorialStepsLeft, 1u) << "the kiosk's step is still to come";
    for (const Spot& spot : Spots) EXPECT_FALSE(firstFlight.Open.at(spot.Id)) << spot.Id;
    EXPECT_FALSE(firstFlight.Open.at(AreaBRoom.Id));
    RestartAndCompare(firstFlight);
    ASSERT_FALSE(HasFailure());

    // The kiosk ends the tutorial; every spot in the unlock order and the
    // carriers' room opens with the money the script adds.
    const Harbour unlocked = PlayToRestart();
    ASSERT_FALSE(HasFailure());
    long long spent = 0;
    for (const Spot& spot : Spots) {
        EXPECT_TRUE(unlocked.Open.at(spot.Id)) << spot.Id;
        spent += spot.Price;
    }
    EXPECT_EQ(Driver.Session().Summary().Counts().UnlocksOpened, static_cast<long long>(Spots.size()));
    EXPECT_EQ(Driver.Analytics().Count("Unlock"), static_cast<int>(Spots.size()));
    EXPECT_EQ(unlocked.Money, firstFlight.Money + 930 - spent) << "each spot took its price";
    EXPECT_EQ(unlocked.TutorialStepsLeft, 0u) << "the kiosk ended the tutorial";
    EXPECT_FALSE(unlocked.Open.at(AnimalShelves)) << "the animal shelves wait for area A's level";
    EXPECT_FALSE(unlocked.Open.at(AreaBRoom.Id)) << "area B's room waits for the third part";
    EXPECT_EQ(unlocked.AreaBCarriers, -1) << "nobody works in area B's closed room";
    for (const char* opened : {"Level/CheckInCounter2", "Level/SushiKitchen", "Harbour/FishPier", "Harbour/FishShoal",
                               "Harbour/UpgradeSpots/FishingBoatUpgradeSpot", "Level/CratePacker", "Level/DepartureAreaB",
                               "Level/AreaAAssistants/Crew/CarryAssistants"}) {
        EXPECT_NE(Driver.Find(opened), nullptr) << opened << " is in play";
    }
    EXPECT_EQ(unlocked.BoatCapacity, 3) << "the boat at its first level";
    RestartAndCompare(unlocked);
    ASSERT_FALSE(HasFailure());

    // Area A's first flight after the tutorial, flown by the player; its
    // next level bought at its level pad, which opens the counters' animal
    // shelves, as the level asks for animals; the crew hired and upgraded at the assistants' pad with money the script
    // adds (250 and 700, their prices); a fish caught with the boat and cooked; the
    // boat's spot and the player-upgrade station each sell a level (350,
    // their prices). Then area B's first flight: its room paid and its
    // carrier hired (500, their prices), which brings the luggage while its
    // officers board its passengers; the player catches fish, has them packed
    // into crates, loads the crates, launches and collects the reward pile.
    const int upgradeScreens = Driver.Analytics().Count("GameplayUpgradesScreenShow");
    PlayPart();
    ASSERT_FALSE(HasFailure());
    const Harbour upgraded = Read();
    EXPECT_EQ(upgraded.DeparturesStarted, 3);
    EXPECT_EQ(Driver.Session().Summary().Counts().FlightsCompleted, 2) << "this launch's flights, one in each area";
    EXPECT_GE(Driver.Session().Summary().Counts().PassengersServed, 4 + 4) << "each area's first-level flight seats four";
    EXPECT_EQ(upgraded.AreaLevels.at("Level/DepartureAreaA/AreaLevel"), 1);
    EXPECT_EQ(Driver.Analytics().Count("DepartureAreaUpgrade"), 5) << "area A's level and three crew levels, area B's carrier";
    EXPECT_TRUE(upgraded.Open.at(AnimalShelves));
    EXPECT_NE(Driver.Find("Level/CheckInCounter/AnimalPickup"), nullptr) << "the first counter's animal shelf is in play";
    EXPECT_NE(Driver.Find("Level/CheckInCounter2/AnimalPickup"), nullptr) << "and the second's";
    EXPECT_EQ(upgraded.AreaLevels.at("Level/DepartureAreaA/AssistantCount"), 1);
    EXPECT_EQ(upgraded.AreaLevels.at("Level/DepartureAreaA/AssistantStackCapacity"), 1);
    EXPECT_EQ(upgraded.AreaLevels.at("Level/DepartureAreaA/AssistantMoveSpeed"), 1);
    EXPECT_EQ(upgraded.Carriers, 1) << "the bought count hired a carrier";
    EXPECT_TRUE(upgraded.Open.at(AreaBRoom.Id));
    EXPECT_EQ(upgraded.AreaLevels.at("Level/DepartureAreaB/AssistantCount"), 1);
    EXPECT_EQ(upgraded.AreaBCarriers, 1) << "area B's room hired its carrier";
    EXPECT_EQ(upgraded.Stock.at("Level/DepartureAreaB/RewardPile"), 0) << "area B's reward pile collected";
    EXPECT_GT(upgraded.Stock.at("Level/SushiKitchen/CounterPad"), unlocked.Stock.at("Level/SushiKitchen/CounterPad"))
        << "the caught fish came back as sushi";
    EXPECT_EQ(upgraded.BoatCapacity, 6) << "the boat's spot sold its next level";
    EXPECT_EQ(upgraded.PlayerLevels.at("PlayerMoveSpeed"), 1);
    EXPECT_EQ(upgraded.PlayerLevels.at("PlayerStackCapacity"), 1);
    EXPECT_EQ(Driver.Analytics().Count("GameplayUpgrade"), 2);
    EXPECT_EQ(Driver.Analytics().Count("GameplayUpgradesScreenShow") - upgradeScreens, 3) << "a fresh screen after each purchase";
    EXPECT_EQ(Driver.Find("Hud/GameplayUpgradesScreen"), nullptr) << "the close button shut the screen";
    EXPECT_EQ(upgraded.Money, unlocked.Money + 100 + 200) << "every level paid its price; both flights' reward piles collected";
    RestartAndCompare(upgraded);
    ASSERT_FALSE(HasFailure());

    // Whatever follows the last restart plays too.
    EXPECT_TRUE(Play(Next, Script.Commands().size()));
}

} // namespace

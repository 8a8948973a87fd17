// The shipped harbour's assistants at departure area A: the two gate
// officers hired at the start walk to their mats (so the gate lets a
// passenger through); the carriers' room opens when the player pays its
// spend zone; an assistant-count level hires a carrier, which fetches the
// luggage the flight lacks from the check-in pickup and loads it, waiting
// rather than wandering off while every loading place is taken; bought speed
// and carrying levels apply to its next walk and its next pickup. With the
// crew at work the player only launches, flight after flight, also with more
// carriers than loading places; the pad's badge follows what the wallet
// covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/assistants/AssistantUpgradesZone.hpp"
#include "level/assistants/DepartureAreaSecondaryUpgradeView.hpp"
#include "level/departures/DepartureArea.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "level/exchangers/ProductExchanger.hpp"
#include "level/level/ILevelService.hpp"
#include "level/stations/ProductSender.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/ui/Text.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/e2e/TutorialSave.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"
#include "world/assistants/CarryAssistantGenerator.hpp"
#include "world/assistants/GateAssistantGenerator.hpp"
#include "world/assistants/IAssistantGeneratorService.hpp"
#include "world/queues/LooseQueue.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using Brackwell::Dockmere::Configs::DepartureAreaUpgradeKind;
using Brackwell::Dockmere::Gameplay::Assistants::CarryAssistantBlackboard;
using Brackwell::Dockmere::Gameplay::Assistants::CarryAssistantGenerator;
using Brackwell::Dockmere::Gameplay::Assistants::GateAssistantGenerator;
using Brackwell::Dockmere::Gameplay::Assistants::IAssistantGeneratorService;
using Brackwell::Dockmere::Level::Departures::DepartureArea;
using Brackwell::Dockmere::Testing::GameDriver;

class AssistantsTest : public ::testing::Test {
protected:
    GameDriver Driver;
    std::shared_ptr<Gameplay::Player::IPlayerCharacterService> Player;
    std::shared_ptr<IAssistantGeneratorService> Assistants;
    DepartureArea* Area = nullptr;

    void SetUp() override {
        BeforeBoot();
        if (HasFatalFailure()) return;
        // The tutorial is over: it no longer holds back the crew's unlock spot.
        Testing::SaveTutorialAt(Driver.DataDir(), Testing::TutorialSteps);
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        auto scope = Driver.Session().Context().SceneContainer(*gameplay);
        Player = scope->Resolve<Gameplay::Player::IPlayerCharacterService>();
        Assistants = scope->Resolve<IAssistantGeneratorService>();
        GameObject* area = Driver.Find("Level/DepartureAreaA");
        ASSERT_NE(area, nullptr);
        Area = area->GetComponent<DepartureArea>();
        ASSERT_NE(Area, nullptr);
    }
    void TearDown() override {
        Player.reset();
        Assistants.reset();
    }
    // A fixture that plays other content prepares it here.
    virtual void BeforeBoot() {}

    std::shared_ptr<const Products::ProductPersistenceId> Product(const std::string& name) const {
        return std::dynamic_pointer_cast<const Products::ProductPersistenceId>(
            Driver.Session().Context().Content().Ids().Find(name));
    }
    Vector3 Where() const { return Player->Character()->GetTransform().Position(); }
    CarryAssistantGenerator* Carriers() const {
        GameObject* object = Driver.Find("Level/AreaAAssistants/Crew/CarryAssistants", false);
        return object ? object->GetComponent<CarryAssistantGenerator>() : nullptr;
    }
    Level::Unlocker* CrewUnlock() const {
        GameObject* object = Driver.Find("Level/AreaAAssistants/CrewUnlock", false);
        return object ? object->GetComponent<Level::Unlocker>() : nullptr;
    }
    int Loaded(const std::shared_ptr<const Products::ProductPersistenceId>& product) const {
        return Area->ProductConditionStatesStorage()->GetConditionStateProp(product).Value().CurrentValue();
    }
    // Pays the carriers' room (50) with money put in the wallet, which
    // starts with less.
    void OpenCrewRoom() {
        ASSERT_NE(CrewUnlock(), nullptr);
        ASSERT_FALSE(CrewUnlock()->IsUnlocked());
        if (Money()->Value() < 50) Money()->SetValue(100);
        ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
        const Vector3 pad = Driver.Find("Level/AreaAAssistants/CrewUnlock/Zone")->GetTransform().Position();
        ASSERT_TRUE(Driver.SteerAlong({pad}, [this] { return Where(); }, 0.4f, 30.0));
        ASSERT_TRUE(Driver.WaitUntil([this] { return CrewUnlock()->IsUnlocked(); }, 10.0, "the carriers' room opens"));
        ASSERT_TRUE(Driver.WaitUntil([this] { return Carriers() && Carriers()->IsRunning(); }, 3.0, "its generator runs"));
    }
    std::shared_ptr<Persistence::ProductPersistentComponent> Money() const {
        auto wallet = Driver.Session().Context().Project().Resolve<Products::ICommonProductStorage>();
        for (const auto& money : wallet->GetAll()) return money;
        return nullptr;
    }
    int Level(DepartureAreaUpgradeKind kind) const { return Area->Upgrades()->GetLevelProp(kind).Value(); }
    bool BadgeShown() const {
        auto* zone = Driver.Find("Level/AreaAAssistants/UpgradesZone")->GetComponent<Level::AssistantUpgradesZone>();
        return zone && zone->Badge() && zone->Badge()->IsShown();
    }
    // Buys one assistant-count level as the upgrades screen does.
    void HireOne() {
        Area->Upgrades()->Upgrade(DepartureAreaUpgradeKind::AssistantCount);
        Assistants->SpawnDesiredAssistantCount();
    }
    // Lays boarding passes on the check-in desk, as the player would carry
    // them from the printer, so passengers can check in by themselves.
    void StockDesk(int passes) {
        auto* counter = Driver.Find("Level/CheckInCounter")->GetComponent<Level::ProductExchanger>();
        ASSERT_NE(counter, nullptr);
        const auto pass = Product("BoardingPass");
        for (int i = 0; i < passes; ++i) counter->SendingStack().Push({pass, false});
        counter->OutProducts()->SetValue(counter->OutProducts()->Value() + passes);
    }
    Gameplay::Characters::CharacterBase& CharacterOf(CarryAssistantBlackboard& carrier) const {
        return *carrier.GetGameObject().GetComponent<Gameplay::Characters::CharacterBase>();
    }
    Vector3 At(const char* path) const { return Driver.PositionOf(path); }
    bool IsActive(const char* path) const { return Driver.IsActive(path); }
    // The player's whole part in a flight: wait off the pad until the crew
    // has readied the flight, walk onto the launch pad, stand still until
    // the plane leaves, and step off again once it is back.
    void LaunchFlight(int flight, double readyWithin) {
        ASSERT_TRUE(Driver.WaitForEvent("DepartureReady", readyWithin, flight));
        ASSERT_TRUE(Driver.WaitUntil([&] { return IsActive("Level/DepartureAreaA/LaunchPad/Pad"); }, 1.0, "the launch pad shown"));
        ASSERT_TRUE(Driver.SteerAlong({At("Level/DepartureAreaA/LaunchPad")}, [this] { return Where(); }, 0.4f, 20.0));
        Driver.ReleaseJoystick();
        ASSERT_TRUE(Driver.WaitUntil([&] { return Area->IsFlightPlaying(); }, 2.5, "the launch"));
        ASSERT_TRUE(Driver.WaitForEvent("DepartureComplete", 20.0, flight));
        ASSERT_TRUE(Driver.SteerAlong({At("Level/DepartureAreaA/LaunchPad") + Vector3(0.0f, 0.0f, 3.0f)},
                                      [this] { return Where(); }, 0.5f, 10.0));
        Driver.ReleaseJoystick();
    }
};

TEST_F(AssistantsTest, TheGateOfficersTakeTheirMatsAndTheGateLetsPassengersThrough) {
    GameObject* placeholder = Driver.Find("Level/AreaAAssistants/GateOfficer/Placeholder");
    ASSERT_NE(placeholder, nullptr) << "the placeholder stands by the gate until the officer is hired";
    EXPECT_FALSE(Area->CanReserveSeat()) << "nobody at the gate yet";
    auto* gate = Driver.Find("Level/AreaAAssistants/GateOfficer")->GetComponent<GateAssistantGenerator>();
    ASSERT_TRUE(Driver.WaitUntil([&] { return gate->Assistant() != nullptr; }, 3.0, "the gate officer is hired"));
    EXPECT_FALSE(placeholder->ActiveSelf()) << "the officer takes the placeholder's place";
    ASSERT_TRUE(Driver.WaitUntil([&] { return Area->CanReserveSeat(); }, 10.0, "the officer reaches the gate mat"));
    auto* equipment = Driver.Find("Level/AreaAAssistants/EquipmentOfficer")->GetComponent<GateAssistantGenerator>();
    ASSERT_NE(equipment->Assistant(), nullptr);
    ASSERT_TRUE(Driver.WaitUntil([&] { return Area->EquipmentPoint()->IsEquipPermitted(); }, 10.0,
                                 "the second officer stands at the equipment point"));
    Driver.Session().RunFor(2.0);
    EXPECT_NE(gate->Assistant(), nullptr);
    EXPECT_EQ(Carriers()->Assistants().size(), 0u) << "no carrier before its room opens and a count is bought";
}

TEST_F(AssistantsTest, AHiredCarrierFetchesTheLuggageTheFlightLacksAndWaitsForALoadingPlace) {
    const auto luggage = Product("Luggage");
    ASSERT_NE(luggage, nullptr);
    OpenCrewRoom();
    Driver.Session().RunFor(1.5);
    EXPECT_EQ(Carriers()->Assistants().size(), 0u) << "the area starts with an assistant count of 0";
    GameObject* fx = Driver.Find("Level/AreaAAssistants/Crew/CarryAssistants/SpawnFx");
    ASSERT_NE(fx, nullptr);
    const std::size_t puffsBefore = fx->Children().size();
    HireOne();
    ASSERT_EQ(Carriers()->Assistants().size(), 1u) << "the bought level hires at once";
    EXPECT_EQ(fx->Children().size(), puffsBefore + 1) << "the hire shows its puff";
    CarryAssistantBlackboard* carrier = Carriers()->Assistants()[0].Get();
    ASSERT_NE(carrier, nullptr);
    Assistants->SpawnDesiredAssistantCount(); // the count already met: nobody more is hired
    EXPECT_EQ(Carriers()->Assistants().size(), 1u);
    EXPECT_EQ(fx->Children().size(), puffsBefore + 1) << "no puff without a hire";

    // The flight lacks one suitcase and the pickup, empty, is the only
    // sender of luggage: the carrier orders it there and waits.
    Driver.Session().RunFor(1.0);
    ASSERT_TRUE(carrier->Order);
    EXPECT_EQ(carrier->Order->Amount, 1);
    EXPECT_EQ(carrier->GetGameObject().GetComponent<Gameplay::Characters::CharacterBase>()->ProductsStack().Count(), 0);
    auto* pickup = Driver.Find("Level/CheckInCounter/LuggagePickup")->GetComponent<Level::ProductSender>();
    ASSERT_NE(pickup, nullptr);
    pickup->AddNotCommonProduct(3);

    // Every loading place taken: the carrier waits with its suitcase.
    auto* loading = Area->ProductLoadingQueue();
    std::vector<GameObject*> taken;
    while (GameObject* place = loading->OccupyRandomPlace()) taken.push_back(place);
    ASSERT_EQ(taken.size(), 3u);
    auto& stack = carrier->GetGameObject().GetComponent<Gameplay::Characters::CharacterBase>()->ProductsStack();
    ASSERT_TRUE(Driver.WaitUntil([&] { return stack.CountOf(luggage) >= 1; }, 40.0, "the carrier picks a suitcase up"));
    Driver.Session().RunFor(3.0);
    EXPECT_EQ(Loaded(luggage), 0) << "no place in the loading zone yet";
    // Though it could carry two, it takes only the one suitcase the flight
    // lacks: a second would be thrown away after the loading.
    EXPECT_EQ(stack.CountOf(luggage), 1) << "the carrier keeps what it took while it waits, and no more";
    EXPECT_FALSE(carrier->Target) << "it holds no place it was not given";

    loading->FreePlace(*taken.back());
    ASSERT_TRUE(Driver.WaitUntil([&] { return Loaded(luggage) == 1; }, 30.0, "the carrier loads the suitcase"));
    EXPECT_TRUE(Area->ProductConditionStatesStorage()->GetAllConditionsMetProp().Value()) << "cargo filled";
    ASSERT_TRUE(Driver.WaitUntil([&] { return !carrier->Order; }, 5.0, "the order ends with the hand-over"));
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_EQ(loading->OccupiedPlaces().size(), 2u) << "the carrier gave its loading place back";
}

// The room hires one carrier per level of the area's assistant-count table
// (each with its puff) and nobody beyond its top level.
TEST_F(AssistantsTest, EachBoughtCountLevelHiresACarrierUpToTheTopOfTheTable) {
    OpenCrewRoom();
    Driver.Session().RunFor(1.5);
    const auto& levels = Area->Upgrades()->Config().GetNumberUpgradeConfigs(DepartureAreaUpgradeKind::AssistantCount);
    ASSERT_EQ(levels.size(), 3u) << "no carrier, then one, then two";
    GameObject* fx = Driver.Find("Level/AreaAAssistants/Crew/CarryAssistants/SpawnFx");
    ASSERT_NE(fx, nullptr);
    const std::size_t puffsBefore = fx->Children().size();
    for (std::size_t hired = 1; hired < levels.size(); ++hired) {
        HireOne();
        EXPECT_EQ(Carriers()->Assistants().size(), hired);
        EXPECT_EQ(fx->Children().size(), puffsBefore + hired) << "each hire shows its puff";
    }
    HireOne(); // no further level in the table: nobody more is hired
    EXPECT_EQ(Carriers()->Assistants().size(), levels.size() - 1);
    EXPECT_EQ(fx->Children().size(), puffsBefore + levels.size() - 1) << "no puff without a hire";
}

TEST_F(AssistantsTest, WithTheCrewAtWorkThePlayerOnlyLaunchesAndFlightAfterFlightGoesOut) {
    const auto luggage = Product("Luggage");
    ASSERT_NE(luggage, nullptr);
    // The save's finished tutorial has flown its one-seat flight: the
    // area's own flights of four seats and four suitcases follow.
    Area->PrependingConditionsPassed()->SetValue(1);
    StockDesk(20);
    OpenCrewRoom();
    HireOne();
    ASSERT_EQ(Carriers()->Assistants().size(), 1u);
    CarryAssistantBlackboard* carrier = Carriers()->Assistants()[0].Get();
    ASSERT_NE(carrier, nullptr);
    auto& playerStack = Player->Character()->ProductsStack();
    ASSERT_TRUE(Driver.SteerAlong({At("Level/DepartureAreaA/LaunchPad") + Vector3(0.0f, 0.0f, 3.0f)},
                                  [this] { return Where(); }, 0.5f, 20.0));
    Driver.ReleaseJoystick();

    // Passengers check in and board through the officers; the carrier
    // brings their luggage from the pickup to the plane.
    for (int flight = 1; flight <= 3; ++flight) {
        SCOPED_TRACE("flight " + std::to_string(flight));
        const int seats = Area->Seats()->CapacityProp().Value();
        const int cargo = Area->ProductConditionStatesStorage()->GetConditionStateProp(luggage).Value().TargetValue();
        EXPECT_EQ(seats, 4);
        EXPECT_EQ(cargo, 4);
        ASSERT_TRUE(Driver.WaitForEvent("DepartureReady", 240.0, flight));
        EXPECT_EQ(Area->Seats()->TakenCountProp().Value(), seats) << "the passengers took every seat";
        EXPECT_EQ(Loaded(luggage), cargo) << "the carrier loaded the cargo";
        EXPECT_EQ(playerStack.Count(), 0) << "the player carried nothing";
        LaunchFlight(flight, 1.0);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(Driver.Analytics().Count("DepartureComplete"), 3);
    EXPECT_EQ(playerStack.Count(), 0);
}

// The shipped harbour with a larger crew: area A's assistant count starts at
// four, one carrier more than there are places in the loading zone and at
// the luggage pickup.
class LargeCrewTest : public AssistantsTest {
protected:
    static constexpr std::size_t Crew = 4;
    std::filesystem::path ContentCopy;

    void BeforeBoot() override {
        ContentCopy = Driver.DataDir().parent_path() / (Driver.DataDir().filename().string() + "-content");
        std::filesystem::remove_all(ContentCopy);
        std::filesystem::copy(std::filesystem::path(DOCKMERE_SOURCE_DIR) / "content", ContentCopy,
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path file = ContentCopy / "data" / "ConfigsData.json";
        std::ifstream in(file);
        nlohmann::ordered_json data = nlohmann::ordered_json::parse(in, nullptr, true, true);
        in.close();
        bool changed = false;
        for (auto& config : data["Configs"]) {
            if (config.value("$type", "") != "DepartureAreaConfig" || config["Id"].value("id", "") != "DepartureAreaA") continue;
            for (auto& numbers : config["NumberConfigs"]) {
                if (numbers.value("UpgradeKind", "") != "AssistantCount") continue;
                numbers["Configs"][0]["Value"] = Crew;
                changed = true;
            }
        }
        ASSERT_TRUE(changed) << "area A's assistant-count table in " << file;
        std::ofstream(file, std::ios::trunc) << data.dump(2);
        Driver.Settings().Project.ContentRoot = ContentCopy;
    }
    ~LargeCrewTest() override {
        if (!ContentCopy.empty()) std::filesystem::remove_all(ContentCopy);
    }
};

TEST_F(LargeCrewTest, MoreCarriersThanLoadingPlacesTakeTurnsFlightAfterFlight) {
    const auto luggage = Product("Luggage");
    ASSERT_NE(luggage, nullptr);
    Area->PrependingConditionsPassed()->SetValue(1);
    StockDesk(8);
    OpenCrewRoom();
    ASSERT_TRUE(Driver.WaitUntil([&] { return Carriers()->Assistants().size() == Crew; }, 3.0, "the crew is hired"));
    auto* loading = Area->ProductLoadingQueue();
    ASSERT_LT(loading->Places().size(), Crew);
    auto* pickup = Driver.Find("Level/CheckInCounter/LuggagePickup")->GetComponent<Level::ProductSender>();
    ASSERT_NE(pickup, nullptr);
    ASSERT_TRUE(Driver.SteerAlong({At("Level/DepartureAreaA/LaunchPad") + Vector3(0.0f, 0.0f, 3.0f)},
                                  [this] { return Where(); }, 0.5f, 20.0));
    Driver.ReleaseJoystick();

    // Each passenger brings one suitcase and each flight takes four, so a
    // suitcase fetched twice over goes to recycling and is thrown away,
    // which leaves a later flight short for good: the crew never holds more
    // than the flight still lacks, and flight after flight goes out.
    std::size_t mostPlacesTaken = 0;
    for (int flight = 1; flight <= 6; ++flight) {
        SCOPED_TRACE("flight " + std::to_string(flight));
        int mostFetched = 0; // loaded and carried
        const bool ready = Driver.Session().RunUntil(
            [&] {
                int fetched = Loaded(luggage);
                for (const auto& handle : Carriers()->Assistants())
                    fetched += CharacterOf(*handle.Get()).ProductsStack().CountOf(luggage);
                mostFetched = std::max(mostFetched, fetched);
                mostPlacesTaken = std::max(mostPlacesTaken, loading->OccupiedPlaces().size());
                return Driver.Analytics().Count("DepartureReady") >= flight;
            },
            240.0);
        ASSERT_TRUE(ready) << "the flight never got ready: " << Loaded(luggage) << " of 4 suitcases loaded, "
                           << Area->Seats()->TakenCountProp().Value() << " of 4 seats taken, "
                           << pickup->ProductsAmountProp().Value() << " at the pickup";
        EXPECT_EQ(Area->Seats()->TakenCountProp().Value(), 4);
        EXPECT_EQ(Loaded(luggage), 4);
        EXPECT_LE(mostFetched, 4) << "the crew fetched more suitcases than the flight takes";
        LaunchFlight(flight, 1.0);
        if (HasFatalFailure()) return;
        StockDesk(4);
    }
    EXPECT_EQ(mostPlacesTaken, loading->Places().size()) << "the carriers filled the loading zone";
}

TEST_F(AssistantsTest, BoughtSpeedAndCarryingLevelsApplyToTheCarriersNextWalkAndPickup) {
    OpenCrewRoom();
    HireOne();
    ASSERT_EQ(Carriers()->Assistants().size(), 1u);
    CarryAssistantBlackboard* carrier = Carriers()->Assistants()[0].Get();
    auto* character = carrier->GetGameObject().GetComponent<Gameplay::Characters::CharacterBase>();
    auto* agent = carrier->GetGameObject().GetComponent<NavMeshAgent>();
    EXPECT_FLOAT_EQ(character->GetDesiredMoveSpeed(), 2.5f);
    EXPECT_EQ(character->GetStackCapacity(), 2);

    Area->Upgrades()->Upgrade(DepartureAreaUpgradeKind::AssistantMoveSpeed);
    Area->Upgrades()->Upgrade(DepartureAreaUpgradeKind::AssistantStackCapacity);
    EXPECT_FLOAT_EQ(character->GetDesiredMoveSpeed(), 3.0f);
    EXPECT_EQ(character->GetStackCapacity(), 3);

    // Its next walk goes at the bought speed.
    Driver.Find("Level/CheckInCounter/LuggagePickup")->GetComponent<Level::ProductSender>()->AddNotCommonProduct(2);
    ASSERT_TRUE(Driver.WaitUntil([&] { return !agent->IsStopped() && agent->HasPath(); }, 20.0, "the carrier walks"));
    Driver.Session().RunFrames(2);
    EXPECT_FLOAT_EQ(agent->Speed(), 3.0f);
}

constexpr const char* Screen = "Hud/AssistantUpgradesScreen";

TEST_F(AssistantsTest, TheUpgradesScreenSellsLevelsForMoneyAndVideosAndTheBadgeShowsWhatIsAffordable) {
    Money()->SetValue(0);
    Driver.Session().RunFrames(2);
    EXPECT_FALSE(BadgeShown()) << "nothing affordable without money";
    Money()->SetValue(199);
    Driver.Session().RunFrames(1);
    EXPECT_FALSE(BadgeShown()) << "every next level costs 200 or more";
    Money()->SetValue(200);
    Driver.Session().RunFrames(1);
    EXPECT_TRUE(BadgeShown()) << "the money covers a 200 level";
    Money()->SetValue(1000);
    OpenCrewRoom();
    const int money = Money()->Value();

    const Vector3 pad = Driver.Find("Level/AreaAAssistants/UpgradesZone")->GetTransform().Position();
    ASSERT_TRUE(Driver.SteerAlong({pad}, [this] { return Where(); }, 0.4f, 30.0));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.Find(Screen) != nullptr; }, 3.0, "the assistant-upgrades screen opens"));
    EXPECT_EQ(Driver.Analytics().Count("DepartureAreaSecondaryUpgradesScreenShow"), 1);
    auto label = [&](const char* row) {
        GameObject* object = Driver.Find(std::string(Screen) + "/Panel/Rows/" + row + "/Level");
        auto* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : std::string("<missing>");
    };
    EXPECT_EQ(label("Count"), "0/2") << "none of the two carriers the room can hire";
    EXPECT_EQ(label("Speed"), "Lv 1");

    // Carrying for a video, speed for money: the screen stays open.
    ASSERT_TRUE(Driver.PressButton(std::string(Screen) + "/Panel/Rows/Capacity/Video"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Level(DepartureAreaUpgradeKind::AssistantStackCapacity) == 1; }, 10.0,
                                 "the video buys a carrying level"));
    EXPECT_EQ(Money()->Value(), money) << "a video level costs no money";
    ASSERT_TRUE(Driver.PressButton(std::string(Screen) + "/Panel/Rows/Speed/Buy"));
    Driver.Session().RunFrames(2);
    EXPECT_EQ(Level(DepartureAreaUpgradeKind::AssistantMoveSpeed), 1);
    EXPECT_EQ(Money()->Value(), money - 200);
    EXPECT_EQ(label("Speed"), "Lv 2") << "the label follows the level while the screen is open";
    ASSERT_NE(Driver.Find(Screen), nullptr);
    EXPECT_EQ(Carriers()->Assistants().size(), 0u);

    // An assistant bought closes the screen and hires it, already carrying
    // and walking at the levels bought before.
    ASSERT_TRUE(Driver.PressButton(std::string(Screen) + "/Panel/Rows/Count/Buy"));
    ASSERT_TRUE(Driver.WaitForEvent("DepartureAreaSecondaryUpgradesScreenHide", 5.0, 1));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.Find(Screen) == nullptr; }, 3.0, "the screen is gone"));
    EXPECT_EQ(Money()->Value(), money - 200 - 300);
    ASSERT_EQ(Carriers()->Assistants().size(), 1u);
    auto* character = Carriers()->Assistants()[0].Get()->GetGameObject().GetComponent<Gameplay::Characters::CharacterBase>();
    EXPECT_EQ(character->GetStackCapacity(), 3);
    EXPECT_FLOAT_EQ(character->GetDesiredMoveSpeed(), 3.0f);
    EXPECT_EQ(Driver.Analytics().Count("DepartureAreaUpgrade"), 3);

    // The gate service and a second carrier (600) are left to buy; the badge
    // shows while one is affordable.
    EXPECT_TRUE(BadgeShown());
    Money()->SetValue(100);
    Driver.Session().RunFrames(1);
    EXPECT_FALSE(BadgeShown());
}

TEST_F(AssistantsTest, LevelsBoughtAtThePadForMoneyAndForAVideoApplyToTheWorkingCarriersNextPickupAndWalk) {
    const auto luggage = Product("Luggage");
    ASSERT_NE(luggage, nullptr);
    Area->PrependingConditionsPassed()->SetValue(1); // a flight of four suitcases
    Money()->SetValue(1000);
    OpenCrewRoom();
    HireOne();
    ASSERT_EQ(Carriers()->Assistants().size(), 1u);
    CarryAssistantBlackboard* carrier = Carriers()->Assistants()[0].Get();
    auto& stack = CharacterOf(*carrier).ProductsStack();
    auto* agent = carrier->GetGameObject().GetComponent<NavMeshAgent>();
    GameObject* pickupPlaces = Driver.Find("Level/CheckInCounter/LuggagePickup/AssistantPlaces");
    ASSERT_NE(pickupPlaces, nullptr);
    auto* places = pickupPlaces->GetComponent<::Brackwell::Utils::Queue::LooseQueue>();
    ASSERT_NE(places, nullptr);
    // At work: it waits at the empty pickup for the flight's luggage.
    ASSERT_TRUE(Driver.WaitUntil([&] { return carrier->Order && carrier->Target && carrier->Queue.Get() == places && agent->IsStopped(); },
                                 30.0, "the carrier waits at the pickup"));
    const int money = Money()->Value();

    // The player buys carrying for a video and speed for money at the pad.
    ASSERT_TRUE(Driver.SteerAlong({At("Level/AreaAAssistants/UpgradesZone")}, [this] { return Where(); }, 0.4f, 30.0));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.Find(Screen) != nullptr; }, 3.0, "the assistant-upgrades screen opens"));
    ASSERT_TRUE(Driver.PressButton(std::string(Screen) + "/Panel/Rows/Capacity/Video"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Level(DepartureAreaUpgradeKind::AssistantStackCapacity) == 1; }, 10.0,
                                 "the video buys a carrying level"));
    ASSERT_TRUE(Driver.PressButton(std::string(Screen) + "/Panel/Rows/Speed/Buy"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Level(DepartureAreaUpgradeKind::AssistantMoveSpeed) == 1; }, 2.0,
                                 "the money buys a speed level"));
    EXPECT_EQ(Money()->Value(), money - 200);
    ASSERT_TRUE(Driver.PressButton(std::string(Screen) + "/Panel/Close"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.Find(Screen) == nullptr; }, 3.0, "the screen closes"));
    EXPECT_EQ(stack.Count(), 0) << "nothing to take yet";

    // Its pickup takes three suitcases, no longer two, and its walk to the
    // plane goes at the bought speed.
    Driver.Find("Level/CheckInCounter/LuggagePickup")->GetComponent<Level::ProductSender>()->AddNotCommonProduct(4);
    ASSERT_TRUE(Driver.WaitUntil([&] { return carrier->Queue.Get() == Area->ProductLoadingQueue(); }, 20.0,
                                 "the carrier leaves the pickup for the loading zone"));
    EXPECT_EQ(stack.CountOf(luggage), 3);
    ASSERT_TRUE(Driver.WaitUntil([&] { return !agent->IsStopped() && agent->HasPath(); }, 5.0, "the carrier walks to the plane"));
    Driver.Session().RunFrames(2);
    EXPECT_FLOAT_EQ(agent->Speed(), 3.0f);
    ASSERT_TRUE(Driver.WaitUntil([&] { return Loaded(luggage) == 3; }, 30.0, "the carrier loads its three suitcases"));
}

TEST_F(AssistantsTest, TheBadgeShowsExactlyWhileTheWalletCoversANextLevel) {
    // Next prices: an assistant 300 and a second one 600, carrying, speed
    // and gate service 200 each. A level bought while the money stays the
    // same changes what the badge shows as a change of money does.
    struct Step {
        const char* What;
        std::optional<DepartureAreaUpgradeKind> Buy; // bought without money first
        int Money;
        bool Shown;
    };
    const std::vector<Step> steps = {
        {"no money", std::nullopt, 0, false},
        {"one short of the cheapest", std::nullopt, 199, false},
        {"the cheapest covered", std::nullopt, 200, true},
        {"carrying at its top", DepartureAreaUpgradeKind::AssistantStackCapacity, 200, true},
        {"speed at its top", DepartureAreaUpgradeKind::AssistantMoveSpeed, 200, true},
        {"gate service at its top: only an assistant at 300 is left", DepartureAreaUpgradeKind::AssistantGateServiceDuration, 200, false},
        {"one short of an assistant", std::nullopt, 299, false},
        {"an assistant covered", std::nullopt, 300, true},
        {"money spent elsewhere", std::nullopt, 120, false},
        {"one assistant hired: one short of the second", DepartureAreaUpgradeKind::AssistantCount, 599, false},
        {"the second assistant covered", std::nullopt, 600, true},
        {"every upgrade at its top", DepartureAreaUpgradeKind::AssistantCount, 100000, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        if (step.Buy) Area->Upgrades()->Upgrade(*step.Buy);
        Money()->SetValue(step.Money);
        EXPECT_EQ(BadgeShown(), step.Shown) << "at once";
        Driver.Session().RunFrames(2);
        EXPECT_EQ(BadgeShown(), step.Shown) << "and it stays so";
    }
}

TEST_F(AssistantsTest, TheInWorldLabelsShowTheUpgradeLevelsOneAtATimeInTurn) {
    const char* names[] = {"Count", "Capacity", "Speed", "GateService"};
    auto view = [&](int i) {
        GameObject* object = Driver.Find(std::string("Level/AreaAAssistants/UpgradesZone/Labels/") + names[i]);
        return object ? object->GetComponent<Level::DepartureAreaSecondaryUpgradeView>() : nullptr;
    };
    auto shown = [&] {
        int which = -1, count = 0;
        for (int i = 0; i < 4; ++i)
            if (view(i) && view(i)->IsShown()) which = i, ++count;
        return count == 1 ? which : -1 - count;
    };
    Driver.Session().RunFrames(2);
    const int first = shown();
    ASSERT_GE(first, 0) << "exactly one label shows";
    for (int step = 1; step <= 4; ++step) {
        Driver.Session().RunFor(2.0);
        EXPECT_EQ(shown(), (first + step) % 4) << "after " << step * 2 << " s";
    }
    EXPECT_EQ(view(0)->LevelLabelText(), "0/2");
    EXPECT_EQ(view(2)->LevelLabelText(), "Lv 1");
    Area->Upgrades()->Upgrade(DepartureAreaUpgradeKind::AssistantMoveSpeed);
    EXPECT_EQ(view(2)->LevelLabelText(), "Lv 2") << "a bought level shows at once";
}

} // namespace

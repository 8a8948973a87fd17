// The shipped harbour's crews beyond area A's luggage: area B's crew stays
// hidden and idle while area B is closed, its officers are hired a second
// after area B's spot opens and let its passengers board with the player
// standing by, its carriers' room opens behind its own spend zone and its
// carrier loads the luggage of counter 1's pickup, then that of counter 2's,
// walking through area A's loading zone; area A's carrier at area
// A's second level brings luggage from counter 2's pickup and the animals
// from counter 1's shelf to area A's plane; area B's carrier fetches the
// crate packer's crates for area B's plane; every standing place of the
// open harbour lies on the walkable quay.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/departures/DepartureArea.hpp"
#include "level/exchangers/ProductExchanger.hpp"
#include "level/level/ILevelService.hpp"
#include "level/stations/ProductSender.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/navigation/NavigationWorld.hpp"
#include "platform/tasks/Forget.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/settings/DepartureAreaUpgradeKind.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/e2e/LevelSave.hpp"
#include "tests/e2e/TutorialSave.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"
#include "world/assistants/CarryAssistantGenerator.hpp"
#include "world/assistants/GateAssistantGenerator.hpp"
#include "world/assistants/IAssistantGeneratorService.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/player/IPlayerCharacterService.hpp"
#include "world/queues/LooseQueue.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using Brackwell::Dockmere::Configs::DepartureAreaUpgradeKind;
using Brackwell::Dockmere::Gameplay::Assistants::CarryAssistantBlackboard;
using Brackwell::Dockmere::Gameplay::Assistants::CarryAssistantGenerator;
using Brackwell::Dockmere::Gameplay::Assistants::GateAssistantGenerator;
using Brackwell::Dockmere::Gameplay::Assistants::IAssistantGeneratorService;
using Brackwell::Dockmere::Level::Departures::DepartureArea;
using Brackwell::Dockmere::Level::Unlocker;
using Brackwell::Dockmere::Level::UnlockerState;
using Brackwell::Dockmere::Testing::GameDriver;
using LooseQueue = ::Brackwell::Utils::Queue::LooseQueue;

class AreaBCrewTest : public ::testing::Test {
protected:
    GameDriver Driver;
    std::shared_ptr<Gameplay::Player::IPlayerCharacterService> Player;
    std::shared_ptr<IAssistantGeneratorService> Assistants;
    std::shared_ptr<Level::ILevelService> Levels;

    // The tutorial is over and the first `spots` of the unlock order are open.
    void Launch(int spots) {
        Testing::SaveTutorialAt(Driver.DataDir(), Testing::TutorialSteps);
        Testing::SaveOrderedSpotsOpen(Driver.DataDir(), spots);
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        ASSERT_NE(gameplay, nullptr);
        auto scope = Driver.Session().Context().SceneContainer(*gameplay);
        Player = scope->Resolve<Gameplay::Player::IPlayerCharacterService>();
        Assistants = scope->Resolve<IAssistantGeneratorService>();
        Levels = scope->Resolve<Level::ILevelService>();
        ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
        Driver.ReleaseJoystick();
    }
    void TearDown() override {
        Player.reset();
        Assistants.reset();
        Levels.reset();
    }

    template <class T>
    T* At(const std::string& path) const {
        GameObject* object = Driver.Find(path, false);
        return object ? object->GetComponent<T>() : nullptr;
    }
    bool IsActive(const std::string& path) const {
        GameObject* object = Driver.Find(path, false);
        return object && object->ActiveInHierarchy();
    }
    Vector3 Where() const { return Player->Character()->GetTransform().Position(); }
    std::shared_ptr<const Products::ProductPersistenceId> Product(const std::string& name) const {
        return std::dynamic_pointer_cast<const Products::ProductPersistenceId>(
            Driver.Session().Context().Content().Ids().Find(name));
    }
    void SetMoney(int amount) {
        auto wallet = Driver.Session().Context().Project().Resolve<Products::ICommonProductStorage>();
        for (const auto& money : wallet->GetAll()) {
            money->SetValue(amount);
            return;
        }
    }
    int Loaded(DepartureArea& area, const char* product) const {
        return area.ProductConditionStatesStorage()->GetConditionStateProp(Product(product)).Value().CurrentValue();
    }
    // Lays boarding passes on a check-in desk, as the player would carry them
    // from the printer, so passengers check in by themselves.
    void StockDesk(const std::string& counterPath, int passes) {
        auto* counter = At<Level::ProductExchanger>(counterPath);
        ASSERT_NE(counter, nullptr) << counterPath;
        const auto pass = Product("BoardingPass");
        for (int i = 0; i < passes; ++i) counter->SendingStack().Push({pass, false});
        counter->OutProducts()->SetValue(counter->OutProducts()->Value() + passes);
    }
    // Walks onto a spend zone with money enough and stands still until its
    // unlocker has opened.
    void Pay(const std::string& spot) {
        SCOPED_TRACE(spot);
        auto* unlocker = At<Unlocker>(spot);
        ASSERT_NE(unlocker, nullptr);
        ASSERT_TRUE(Driver.WaitUntil([&] { return IsActive(spot + "/Zone"); }, 5.0, "the spend zone shows"));
        SetMoney(5000);
        ASSERT_TRUE(Driver.WalkTo(spot + "/Zone", 0.5f, 60.0));
        Driver.ReleaseJoystick();
        ASSERT_TRUE(Driver.WaitUntil([&] { return unlocker->State() == UnlockerState::NotLocking; }, 15.0, "the spot opens"));
    }
    // Buys one assistant-count level of the area as its upgrades screen does.
    void HireOne(DepartureArea& area) {
        area.Upgrades()->Upgrade(DepartureAreaUpgradeKind::AssistantCount);
        Assistants->SpawnDesiredAssistantCount();
    }
};

TEST_F(AreaBCrewTest, WithAreaBOpenItsOfficersTakeTheirMatsAndItsPassengersBoardWithoutThePlayer) {
    Launch(5);
    auto* area = At<DepartureArea>("Level/DepartureAreaB");
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(IsActive("Level/AreaBAssistants")) << "area B is open from the save, and its crew with it";
    auto* gate = At<GateAssistantGenerator>("Level/AreaBAssistants/GateOfficer");
    auto* equipment = At<GateAssistantGenerator>("Level/AreaBAssistants/EquipmentOfficer");
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(equipment, nullptr);
    ASSERT_TRUE(Driver.WaitUntil([&] { return gate->Assistant() && equipment->Assistant(); }, 3.0,
                                 "area B's officers are hired"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return area->CanReserveSeat(); }, 20.0, "the officer reaches area B's gate mat"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return area->EquipmentPoint()->IsEquipPermitted(); }, 20.0,
                                 "the second officer stands at area B's equipment point"));

    // Passengers of area B check in at whichever desk and board through its
    // officers while the player stands where it started.
    StockDesk("Level/CheckInCounter", 20);
    StockDesk("Level/CheckInCounter2", 20);
    const Vector3 start = Where();
    const int seats = area->Seats()->CapacityProp().Value();
    ASSERT_GT(seats, 0);
    ASSERT_TRUE(Driver.WaitUntil([&] { return area->Seats()->TakenCountProp().Value() == seats; }, 300.0,
                                 "area B's passengers take every seat"));
    EXPECT_LT(glm::length(Where() - start), 0.5f) << "the player did not move";
    EXPECT_EQ(Player->Character()->ProductsStack().Count(), 0) << "the player carried nothing";
}

TEST_F(AreaBCrewTest, AreaBsCrewComesWithItsSpotAndItsOwnRoomHiresACarrierForAreaBsCargo) {
    Launch(4);
    auto* area = At<DepartureArea>("Level/DepartureAreaB");
    ASSERT_NE(area, nullptr);
    auto* gate = At<GateAssistantGenerator>("Level/AreaBAssistants/GateOfficer");
    auto* equipment = At<GateAssistantGenerator>("Level/AreaBAssistants/EquipmentOfficer");
    auto* room = At<Unlocker>("Level/AreaBAssistants/CrewUnlock");
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(equipment, nullptr);
    ASSERT_NE(room, nullptr);

    // Closed area B: its crew is hidden and nobody is hired for it.
    Driver.Session().RunFor(3.0);
    EXPECT_FALSE(IsActive("Level/AreaBAssistants"));
    EXPECT_FALSE(IsActive("Level/AreaBAssistants/CrewUnlock/Zone")) << "its room cannot be paid yet";
    EXPECT_FALSE(gate->IsRunning());
    EXPECT_EQ(gate->Assistant(), nullptr);
    EXPECT_FALSE(room->IsUnlocked());

    // Area B's spot opens: its officers come a second later.
    Pay("Level/DepartureAreaBUnlock");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(IsActive("Level/AreaBAssistants/GateOfficer/Placeholder")) << "the placeholder stands until the hire";
    ASSERT_TRUE(Driver.WaitUntil([&] { return gate->Assistant() && equipment->Assistant(); }, 3.0,
                                 "area B's officers are hired"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return area->CanReserveSeat(); }, 20.0, "the officer reaches area B's gate mat"));
    EXPECT_FALSE(IsActive("Level/AreaBAssistants/GateOfficer/Placeholder"));

    // Its own room, behind its own spend zone, hires for area B.
    Pay("Level/AreaBAssistants/CrewUnlock");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(room->IsUnlocked());
    auto* carriers = At<CarryAssistantGenerator>("Level/AreaBAssistants/Crew/CarryAssistants");
    ASSERT_NE(carriers, nullptr);
    ASSERT_TRUE(Driver.WaitUntil([&] { return carriers->IsRunning(); }, 3.0, "area B's carriers' generator runs"));
    auto* areaACrew = At<Unlocker>("Level/AreaAAssistants/CrewUnlock");
    ASSERT_NE(areaACrew, nullptr);
    EXPECT_FALSE(areaACrew->IsUnlocked()) << "area A's room is a room of its own";

    // Counter 1's pickup holds the luggage: area B's carrier stands at it
    // and loads the suitcases into area B's plane.
    auto* pickup = At<Level::ProductSender>("Level/CheckInCounter/LuggagePickup");
    auto* places = At<LooseQueue>("Level/CheckInCounter/LuggagePickup/AssistantPlaces");
    ASSERT_NE(pickup, nullptr);
    ASSERT_NE(places, nullptr);
    pickup->AddNotCommonProduct(2);
    // The flight's fish crates are aboard already, so luggage is all the
    // carrier fetches.
    const auto crate = Product("FishCrate");
    ASSERT_NE(crate, nullptr);
    const int crates = area->ProductConditionStatesStorage()->GetConditionStateProp(crate).Value().TargetValue();
    for (int i = 0; i < crates; ++i) area->ProductConditionStatesStorage()->IncrementConditionCurrentValue(crate);
    HireOne(*area);
    ASSERT_EQ(carriers->Assistants().size(), 1u);
    CarryAssistantBlackboard* carrier = carriers->Assistants()[0].Get();
    ASSERT_NE(carrier, nullptr);
    ASSERT_TRUE(Driver.WaitUntil([&] { return carrier->Queue.Get() == places && carrier->Target; }, 10.0,
                                 "the carrier takes a place at the pickup"));
    auto* carried = carrier->GetGameObject().GetComponentInChildren<Gameplay::Characters::CharacterBase>();
    ASSERT_NE(carried, nullptr);
    ASSERT_TRUE(Driver.WaitUntil([&] { return carried->ProductsStack().Count() == 2; }, 60.0, "the carrier takes both suitcases"));
    // The rest of area B's luggage waits at counter 2's pickup, across the
    // quay from area B, for the carrier's next round.
    const int luggage = area->ProductConditionStatesStorage()->GetConditionStateProp(Product("Luggage")).Value().TargetValue();
    ASSERT_GT(luggage, 2);
    auto* pickup2 = At<Level::ProductSender>("Level/CheckInCounter2/LuggagePickup");
    auto* places2 = At<LooseQueue>("Level/CheckInCounter2/LuggagePickup/AssistantPlaces");
    ASSERT_NE(pickup2, nullptr);
    ASSERT_NE(places2, nullptr);
    pickup2->AddNotCommonProduct(luggage - 2);
    ASSERT_TRUE(Driver.WaitUntil([&] { return Loaded(*area, "Luggage") == 2; }, 90.0, "the carrier loads area B's plane"));
    auto* areaA = At<DepartureArea>("Level/DepartureAreaA");
    ASSERT_NE(areaA, nullptr);
    EXPECT_EQ(Loaded(*areaA, "Luggage"), 0) << "nothing went to area A's plane";

    // From counter 2 the carrier walks back through area A's loading zone,
    // whose plane also lacks luggage, and keeps every suitcase for area B.
    ASSERT_GT(areaA->ProductConditionStatesStorage()->GetConditionStateProp(Product("Luggage")).Value().TargetValue(), 0);
    ASSERT_TRUE(Driver.WaitUntil([&] { return carrier->Queue.Get() == places2 && carrier->Target; }, 30.0,
                                 "the carrier takes a place at counter 2's pickup"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Loaded(*area, "Luggage") == luggage; }, 120.0,
                                 "the carrier fills area B's luggage from counter 2"));
    EXPECT_EQ(Loaded(*areaA, "Luggage"), 0) << "area A's zone took nothing from area B's carrier";
    EXPECT_EQ(pickup2->ProductsAmountProp().Value(), 0);
}

TEST_F(AreaBCrewTest, AtAreaAsSecondLevelItsCarrierBringsLuggageFromCounterTwoAndTheAnimalsFromTheShelf) {
    Launch(2);
    auto* area = At<DepartureArea>("Level/DepartureAreaA");
    ASSERT_NE(area, nullptr);
    // The tutorial's flight is flown; area A's second level asks for animals
    // and the level-up lets the shelf open.
    area->PrependingConditionsPassed()->SetValue(1);
    area->Upgrades()->Upgrade(DepartureAreaUpgradeKind::AreaLevel);
    CancellationTokenSource cts;
    Forget(Levels->RefreshUnlockersAsync(cts.Token()));
    auto* shelf = At<Level::ProductSender>("Level/CheckInCounter/AnimalPickup");
    ASSERT_NE(shelf, nullptr);
    ASSERT_TRUE(Driver.WaitUntil([&] { return IsActive("Level/CheckInCounter/AnimalPickup"); }, 5.0, "the shelf opens"));
    const auto animal = Product("Animal");
    const auto suitcase = Product("Luggage");
    ASSERT_NE(animal, nullptr);
    ASSERT_NE(suitcase, nullptr);
    auto* conditions = area->ProductConditionStatesStorage().get();
    ASSERT_TRUE(Driver.WaitUntil([&] { return conditions->GetConditionStateProp(animal).Value().TargetValue() == 2; }, 5.0,
                                 "the flight asks for two animals"));

    Pay("Level/AreaAAssistants/CrewUnlock");
    if (HasFatalFailure()) return;
    auto* carriers = At<CarryAssistantGenerator>("Level/AreaAAssistants/Crew/CarryAssistants");
    ASSERT_NE(carriers, nullptr);
    ASSERT_TRUE(Driver.WaitUntil([&] { return carriers->IsRunning(); }, 3.0, "the carriers' generator runs"));
    // The flight's luggage waits at counter 2's pickup, its animals on
    // counter 1's shelf.
    const int luggage = conditions->GetConditionStateProp(suitcase).Value().TargetValue();
    auto* pickup2 = At<Level::ProductSender>("Level/CheckInCounter2/LuggagePickup");
    ASSERT_NE(pickup2, nullptr);
    pickup2->AddNotCommonProduct(luggage);
    shelf->AddNotCommonProduct(2);
    HireOne(*area);
    ASSERT_EQ(carriers->Assistants().size(), 1u);
    CarryAssistantBlackboard* carrier = carriers->Assistants()[0].Get();
    ASSERT_NE(carrier, nullptr);
    auto* luggagePlaces = At<LooseQueue>("Level/CheckInCounter2/LuggagePickup/AssistantPlaces");
    auto* animalPlaces = At<LooseQueue>("Level/CheckInCounter/AnimalPickup/AssistantPlaces");
    ASSERT_NE(luggagePlaces, nullptr);
    ASSERT_NE(animalPlaces, nullptr);
    ASSERT_TRUE(Driver.WaitUntil([&] { return carrier->Queue.Get() == luggagePlaces && carrier->Target; }, 10.0,
                                 "the carrier takes a place at counter 2's pickup"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return carrier->Queue.Get() == animalPlaces && carrier->Target; }, 300.0,
                                 "the carrier takes a place at the animal shelf"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Loaded(*area, "Animal") == 2 && Loaded(*area, "Luggage") == luggage; }, 300.0,
                                 "the carrier brings the luggage and both animals to the plane"));
    EXPECT_EQ(shelf->ProductsAmountProp().Value(), 0);
    EXPECT_EQ(pickup2->ProductsAmountProp().Value(), 0);
    EXPECT_EQ(Player->Character()->ProductsStack().Count(), 0) << "the player carried nothing";
}

// The crate packer's output pad has standing places like the counters'
// pickups: area B's carrier fetches the crates its flight lacks from it and
// loads them into area B's plane, while area A's carrier, whose flights ask
// for no crates, never stands there.
TEST_F(AreaBCrewTest, AreaBsCarrierBringsTheCratePackersCratesToAreaBsPlane) {
    Launch(5);
    auto* areaB = At<DepartureArea>("Level/DepartureAreaB");
    auto* areaA = At<DepartureArea>("Level/DepartureAreaA");
    ASSERT_NE(areaB, nullptr);
    ASSERT_NE(areaA, nullptr);
    Pay("Level/AreaAAssistants/CrewUnlock");
    if (HasFatalFailure()) return;
    Pay("Level/AreaBAssistants/CrewUnlock");
    if (HasFatalFailure()) return;
    auto* carriersA = At<CarryAssistantGenerator>("Level/AreaAAssistants/Crew/CarryAssistants");
    auto* carriersB = At<CarryAssistantGenerator>("Level/AreaBAssistants/Crew/CarryAssistants");
    ASSERT_NE(carriersA, nullptr);
    ASSERT_NE(carriersB, nullptr);
    ASSERT_TRUE(Driver.WaitUntil([&] { return carriersA->IsRunning() && carriersB->IsRunning(); }, 3.0,
                                 "both carriers' generators run"));
    // Area B's luggage is aboard already: the crates are all its flight lacks.
    const auto suitcase = Product("Luggage");
    const auto crate = Product("FishCrate");
    ASSERT_NE(suitcase, nullptr);
    ASSERT_NE(crate, nullptr);
    auto* conditions = areaB->ProductConditionStatesStorage().get();
    const int luggage = conditions->GetConditionStateProp(suitcase).Value().TargetValue();
    for (int i = 0; i < luggage; ++i) conditions->IncrementConditionCurrentValue(suitcase);
    const int crates = conditions->GetConditionStateProp(crate).Value().TargetValue();
    ASSERT_GT(crates, 0) << "area B's flight asks for fish crates";
    ASSERT_FALSE(areaA->ProductConditionStatesStorage()->HasConditionStateProp(crate)) << "area A's flight asks for none";

    auto* output = At<Level::ProductSender>("Level/CratePacker/OutputPad");
    auto* places = At<LooseQueue>("Level/CratePacker/OutputPad/AssistantPlaces");
    ASSERT_NE(output, nullptr);
    ASSERT_NE(places, nullptr) << "the packer's output pad has standing places";
    output->AddNotCommonProduct(crates);
    HireOne(*areaA);
    HireOne(*areaB);
    ASSERT_EQ(carriersB->Assistants().size(), 1u);
    ASSERT_EQ(carriersA->Assistants().size(), 1u);
    CarryAssistantBlackboard* carrierB = carriersB->Assistants()[0].Get();
    CarryAssistantBlackboard* carrierA = carriersA->Assistants()[0].Get();
    ASSERT_NE(carrierB, nullptr);
    ASSERT_NE(carrierA, nullptr);
    bool carrierAAtThePacker = false;
    bool carrierBAtThePacker = false;
    ASSERT_TRUE(Driver.WaitUntil(
        [&] {
            carrierAAtThePacker = carrierAAtThePacker || carrierA->Queue.Get() == places;
            carrierBAtThePacker = carrierBAtThePacker || carrierB->Queue.Get() == places;
            return Loaded(*areaB, "FishCrate") == crates;
        },
        180.0, "area B's carrier loads the crates into area B's plane"));
    EXPECT_TRUE(carrierBAtThePacker) << "area B's carrier took a place at the packer's output pad";
    EXPECT_FALSE(carrierAAtThePacker) << "area A's carrier never went for crates";
    EXPECT_EQ(output->ProductsAmountProp().Value(), 0) << "every crate left the shelf";
    EXPECT_EQ(Player->Character()->ProductsStack().Count(), 0) << "the player carried nothing";
}

// A standing place off the walkable quay is never reached: its carrier walks
// to the nearest point and waits there for good, holding what it took.
TEST_F(AreaBCrewTest, EveryStandingPlaceOfTheOpenHarbourLiesOnTheWalkableQuay) {
    Launch(5);
    auto& navigation = Driver.Engine().System<NavigationWorld>();
    GameObject* level = Driver.Find("Level");
    ASSERT_NE(level, nullptr);
    int places = 0;
    for (LooseQueue* queue : level->GetComponentsInChildren<LooseQueue>(true)) {
        for (const auto& handle : queue->Places()) {
            const GameObject* place = handle.Get();
            ASSERT_NE(place, nullptr);
            const Vector3 at = place->GetTransform().Position();
            const auto onMesh = navigation.SamplePosition(at, 1.0f);
            ASSERT_TRUE(onMesh.has_value()) << queue->GetGameObject().Name() << "/" << place->Name();
            EXPECT_LT(glm::length(Vector2(onMesh->x - at.x, onMesh->z - at.z)), 0.05f)
                << queue->GetGameObject().GetTransform().Parent()->GetGameObject().Name() << "/"
                << queue->GetGameObject().Name() << "/" << place->Name() << " at " << at.x << ", " << at.z;
            ++places;
        }
    }
    // Both areas' loading zones, the two counters' pickup pads and the
    // crate packer's output pad.
    EXPECT_GE(places, 3 * 2 + 3 * 4 + 3);
}

} // namespace

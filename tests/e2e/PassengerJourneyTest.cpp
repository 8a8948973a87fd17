// Passengers on the shipped harbour: the generator sends them to the
// check-in counter, where they queue and hand in their luggage for a boarding
// pass, then to area A's equipment point, where they are fitted with a vest
// only once someone stands on the officer's mat, then through the gate (with
// someone at the gate) to the plane, where they take their seat, give the
// vest back and go back to the character pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "level/departures/DepartureArea.hpp"
#include "level/exchangers/ProductExchanger.hpp"
#include "level/queues/CharacterQueue.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/characters/CharacterTemplatePoolBehaviour.hpp"
#include "world/customers/CustomerBlackboard.hpp"
#include "world/customers/CustomerGenerator.hpp"
#include "world/customers/CustomerPopup.hpp"
#include "platform/render/WorldLabel.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using Gameplay::Characters::CharacterBase;
using Gameplay::Characters::CustomerBlackboard;
using Gameplay::Characters::CustomerGenerator;
using Level::Departures::DepartureArea;
using Testing::GameDriver;

class PassengerJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
        Gameplay = Driver.Engine().FindScene("Gameplay");
        ASSERT_NE(Gameplay, nullptr);
        // Area A hires officers for the gate and the equipment point a second
        // after the start; the player plays both here, so those hires are
        // called off.
        for (const char* hire : {"Level/AreaAAssistants/GateOfficer", "Level/AreaAAssistants/EquipmentOfficer"}) {
            if (GameObject* officer = Driver.Find(hire)) Destroy(*officer);
        }
        GameObject* generator = Driver.Find("Harbour/CustomerGenerators/GeneratorA");
        ASSERT_NE(generator, nullptr) << "the harbour places area A's passenger generator";
        Generator = generator->GetComponent<CustomerGenerator>();
        ASSERT_NE(Generator, nullptr);
        Counter = Driver.Find("Level/CheckInCounter")->GetComponent<Level::ProductExchanger>();
        Area = Driver.Find("Level/DepartureAreaA")->GetComponent<DepartureArea>();
        ASSERT_NE(Counter, nullptr);
        ASSERT_NE(Area, nullptr);
        ASSERT_NE(Area->EquipmentPoint(), nullptr);
        ASSERT_NE(Area->EquipmentPoint()->CharacterQueue(), nullptr) << "area A's equipment point has its queue";
    }

    template <class T>
    std::shared_ptr<const T> Id(const char* name) const {
        return std::dynamic_pointer_cast<const T>(Driver.Session().Context().Content().Ids().Find(name));
    }

    // The active passengers the generator has sent, in no particular order.
    std::vector<CustomerBlackboard*> Passengers() const {
        std::vector<CustomerBlackboard*> out;
        for (GameObject* root : Gameplay->RootObjects()) {
            if (!root->ActiveInHierarchy()) continue;
            if (auto* board = root->GetComponent<CustomerBlackboard>()) out.push_back(board);
        }
        return out;
    }

    static CharacterBase& CharacterOf(CustomerBlackboard& board) {
        return *board.GetGameObject().GetComponentInChildren<CharacterBase>(true);
    }

    void StockDesk(int passes) {
        auto pass = Id<Products::ProductPersistenceId>("BoardingPass");
        for (int i = 0; i < passes; ++i) Counter->SendingStack().Push({pass, false});
        Counter->OutProducts()->SetValue(Counter->OutProducts()->Value() + passes);
    }

    Vector3 PlayerAt() const {
        auto player = Driver.Session().Context().SceneContainer(*Gameplay)->Resolve<Gameplay::Player::IPlayerCharacterService>();
        return player->Character()->GetTransform().Position();
    }

    GameDriver Driver;
    Scene* Gameplay = nullptr;
    CustomerGenerator* Generator = nullptr;
    Level::ProductExchanger* Counter = nullptr;
    DepartureArea* Area = nullptr;
};

TEST_F(PassengerJourneyTest, APassengerQueuesChecksInIsFittedPassesTheGateSitsAndGoesBackToItsPool) {
    auto luggage = Id<Products::ProductPersistenceId>("Luggage");
    auto pass = Id<Products::ProductPersistenceId>("BoardingPass");
    StockDesk(3);

    // The first passenger comes 2 s after the start, with a suitcase, bound for the counter.
    ASSERT_TRUE(Driver.WaitUntil([&] { return !Passengers().empty(); }, 4.0, "the first passenger is sent"));
    CustomerBlackboard* first = Passengers()[0];
    CharacterBase& traveller = CharacterOf(*first);
    EXPECT_EQ(traveller.ProductsStack().CountOf(luggage), 1);
    ASSERT_NE(first->ProductExchangerTarget.Get(), nullptr);
    EXPECT_EQ(first->ProductExchangerTarget.Get(), static_cast<Gameplay::Characters::IProductExchangerTarget*>(Counter));
    EXPECT_EQ(first->DepartureAreaTarget.Get(), static_cast<Gameplay::Characters::IDepartureAreaTarget*>(Area));
    EXPECT_EQ(Counter->Queue().ReservedPlacesCount(), 1) << "a place was reserved at the counter";
    EXPECT_EQ(Area->GateCharacterQueue()->ReservedPlacesCount(), 1);

    // On its way into the line its bubble asks for what the counter hands out.
    auto* popup = first->GetGameObject().FindChild("Popup")->GetComponent<Gameplay::Characters::CustomerPopup>();
    ASSERT_NE(popup, nullptr);
    auto* icon = first->GetGameObject().FindChild("Popup")->FindChild("Bubble")->FindChild("Icon")->GetComponent<WorldLabel>();
    ASSERT_NE(icon, nullptr);
    GameObject* progressBar = first->GetGameObject().FindChild("Popup")->FindChild("Bubble")->FindChild("Progress");
    ASSERT_TRUE(Driver.WaitUntil([&] { return popup->IsShown() && icon->Text() == "Boarding pass"; }, 5.0,
                                 "the bubble shows the boarding pass"));

    // It walks to the head of the counter's line and is served: suitcase in, pass out.
    ASSERT_TRUE(Driver.WaitUntil(
        [&] {
            auto head = Counter->Queue().GetFirst();
            return head && head->Character.Get() == &traveller && head->IsReached;
        },
        20.0, "the passenger stands at the head of the counter's line"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return popup->IsShown() && progressBar->ActiveSelf(); }, 10.0,
                                 "the bubble fills while the passenger is served"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return traveller.ProductsStack().CountOf(pass) == 1; }, 10.0,
                                 "the counter hands the passenger a boarding pass"));
    Driver.Session().RunFrames(2);
    EXPECT_FALSE(popup->IsShown()) << "the bubble goes when the service ends";
    EXPECT_EQ(traveller.ProductsStack().CountOf(luggage), 0) << "the suitcase was handed in";

    // At the equipment point nobody stands on the officer's mat: the passenger waits without a vest.
    auto* pointQueue = dynamic_cast<Gameplay::Queues::CharacterQueue*>(Area->EquipmentPoint()->CharacterQueue());
    ASSERT_NE(pointQueue, nullptr);
    ASSERT_TRUE(Driver.WaitUntil(
        [&] {
            auto head = pointQueue->GetFirst();
            return head && head->Character.Get() == &traveller && head->IsReached;
        },
        30.0, "the passenger stands at the head of the equipment point's line"));
    Driver.Session().RunFor(1.5);
    EXPECT_EQ(first->EquipmentId, nullptr) << "no vest while nobody stands at the point";

    // The player steps onto the officer's mat: the vest goes on.
    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    Driver.Session().RunFrames(2);
    const Vector3 mat = Driver.Find("Level/DepartureAreaA/EquipmentPoint/OfficerZone")->GetTransform().Position();
    ASSERT_TRUE(Driver.SteerAlong({mat}, [this] { return PlayerAt(); }, 0.4f, 30.0));
    ASSERT_TRUE(Driver.WaitUntil([&] { return first->EquipmentId != nullptr; }, 5.0, "the passenger is fitted with a vest"));
    EXPECT_EQ(first->EquipmentId, Area->EquipmentPoint()->EquipmentId());

    // It queues at the gate and waits there until someone stands at the gate.
    ASSERT_TRUE(Driver.WaitUntil(
        [&] {
            auto head = Area->GateCharacterQueue()->GetFirst();
            return head && head->Character.Get() == &traveller && head->IsReached;
        },
        30.0, "the passenger stands at the head of the gate's line"));
    EXPECT_EQ(Area->Seats()->ReservedCountProp().Value(), 0) << "no seat without someone at the gate";
    ASSERT_TRUE(Driver.WaitUntil([&] { return popup->IsShown() && icon->Text() == "Plane"; }, 5.0,
                                 "the bubble shows the plane while the passenger waits at the gate"));
    const Vector3 gate = Driver.Find("Level/DepartureAreaA/GateOfficerZone")->GetTransform().Position();
    ASSERT_TRUE(Driver.SteerAlong({gate}, [this] { return PlayerAt(); }, 0.4f, 20.0));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Area->Seats()->ReservedCountProp().Value() == 1; }, 5.0,
                                 "the gate reserves the passenger's seat"));
    EXPECT_EQ(traveller.ProductsStack().Count(), 0) << "the passenger leaves the gate with its hands empty";

    // At the plane it takes its seat, hands its vest back and is pooled.
    ASSERT_TRUE(Driver.WaitUntil([&] { return Area->Seats()->TakenCountProp().Value() == 1; }, 20.0,
                                 "the passenger takes its seat"));
    EXPECT_FALSE(first->GetGameObject().ActiveSelf()) << "a seated passenger goes back to its pool";
    EXPECT_FALSE(first->AreTasksCompleted()) << "its blackboard is reset for the next trip";
    EXPECT_EQ(first->DepartureAreaTarget.Get(), nullptr);
    EXPECT_EQ(first->EquipmentId, nullptr);
}

TEST_F(PassengerJourneyTest, TheGeneratorKeepsSendingPassengersUntilTheQueuesAreFull) {
    // Nobody serves: the generator sends one passenger per place that every
    // queue on the route can reserve, then waits.
    auto* pointQueue = dynamic_cast<Gameplay::Queues::CharacterQueue*>(Area->EquipmentPoint()->CharacterQueue());
    ASSERT_NE(pointQueue, nullptr);
    const int capacity = std::min({Counter->Queue().Capacity(), pointQueue->Capacity(), Area->GateCharacterQueue()->Capacity()});
    ASSERT_TRUE(Driver.WaitUntil([&] { return static_cast<int>(Passengers().size()) == capacity; }, 2.0 + 6.0 * capacity + 1.0,
                                 "the route's queues fill"));
    Driver.Session().RunFor(13.0);
    EXPECT_EQ(static_cast<int>(Passengers().size()), capacity) << "no passenger is sent without a place at the counter";
    EXPECT_EQ(Area->GateCharacterQueue()->ReservedPlacesCount(), capacity);
    EXPECT_EQ(Generator->SpawnedCount(), static_cast<std::size_t>(capacity));

    // Quitting with passengers on the road and launching again starts with empty lines.
    Driver.Close();
    Driver.Boot();
    ASSERT_TRUE(Driver.WaitForGameplay());
    Gameplay = Driver.Engine().FindScene("Gameplay");
    EXPECT_TRUE(Passengers().empty());
    auto* counter = Driver.Find("Level/CheckInCounter")->GetComponent<Level::ProductExchanger>();
    EXPECT_EQ(counter->Queue().ReservedPlacesCount(), 0);
    ASSERT_TRUE(Driver.WaitUntil([&] { return !Passengers().empty(); }, 4.0, "passengers come again"));
}

} // namespace

// The check-in counter on the shipped harbour: the level registers it, four
// passengers taken from the character pool reserve, walk up and stand in line
// along the queue's bent path, the head hands in its luggage for a boarding
// pass after the service time, and the rest move up one place each. The
// counts the counter changed are in the save.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "level/exchangers/ProductExchanger.hpp"
#include "level/level/ILevelService.hpp"
#include "level/queues/CharacterQueue.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "shell/settings/CharacterId.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/characters/Character.hpp"
#include "world/characters/CharacterTemplatePoolBehaviour.hpp"
#include "world/player/IPlayerCharacterService.hpp"
#include "world/stacking/BoxItemsStackShape.hpp"
#include "world/stacking/ItemStackPushStubAnimation.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using Gameplay::Characters::Character;
using Gameplay::Queues::CharacterQueue;
using Testing::GameDriver;

// The raw pointers don't own anything: the objects belong to the engine and are not to be used
// after it closes. Place stays null until ClaimPlace fills it, and it is the queue's own place
// object, so a copy of this struct still sees the place move up.
struct Passenger {
    GameObject* Object = nullptr;
    Character* Root = nullptr;
    NavMeshAgent* Agent = nullptr;
    CharacterQueue::PlacePtr Place;
};

// Boots the harbour and keeps pointers to the counter and its queue. They belong to that one boot,
// so a test that boots again must look the counter up afresh.
class CheckInQueueTest : public ::testing::Test {
protected:
    // The lookups build on one another, so each is asserted before it is dereferenced. A fatal
    // failure in SetUp makes gtest skip the test body.
    void SetUp() override {
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
        Gameplay = Driver.Engine().FindScene("Gameplay");
        ASSERT_NE(Gameplay, nullptr);
        GameObject* counter = Driver.Find("Level/CheckInCounter");
        ASSERT_NE(counter, nullptr) << "the level places the check-in counter";
        Counter = counter->GetComponent<Level::ProductExchanger>();
        ASSERT_NE(Counter, nullptr);
        Queue = &Counter->Queue();
    }

    // Finds a content id by name and narrows it to the wanted type. Null if the name is unknown or
    // belongs to another kind of id.
    template <class T>
    std::shared_ptr<const T> Id(const char* name) const {
        return std::dynamic_pointer_cast<const T>(Driver.Session().Context().Content().Ids().Find(name));
    }

    // A passenger model from the scene's character pool, given a pile to
    // carry, a character root and feet on the navigation mesh.
    Passenger Spawn(const Vector3& at) {
        auto* pool = Gameplay->FindRoot("CharacterPool")->GetComponent<Gameplay::Characters::CharacterTemplatePoolBehaviour>();
        GameObject& object = pool->Get(Id<Gameplay::Characters::CharacterId>("Passenger")).Pop(true);

        // The pile is built by hand as a template: a parent for the units, a shape, a push
        // animation and the stack that ties them together. The passenger then gets an instance of
        // it.
        GameObject& kit = Driver.Engine().CreateTemplate("CarriedPile");
        GameObject& units = Driver.Engine().CreateObject("Units", &kit);
        auto& shape = kit.AddComponent<ItemsStacking::BoxItemsStackShape>();
        shape.SetLayout({1, 1}, {0.5f, 0.4f, 0.5f}, {0, 0, 0});
        auto& stub = kit.AddComponent<ItemsStacking::ItemStackPushStubAnimation>();
        auto& stack = kit.AddComponent<ItemsStacking::ProductsStack>();
        // The fields are addressed by name, so renaming Shape, UnitsParent or PushAnimation has to
        // be followed here. They are set before Instantiate, so that the instance starts out
        // wired.
        SetField(stack, "Shape", Handle<ItemsStacking::ItemsStackShape>(shape));
        SetField(stack, "UnitsParent", Handle<GameObject>(units));
        SetField(stack, "PushAnimation", Handle<ItemsStacking::ItemStackPushAnimation>(stub));
        // Made a child of the passenger, so the pile travels with it; the local position below is
        // relative to the passenger.
        GameObject& pile = Driver.Engine().Instantiate(kit, &object);
        pile.GetTransform().SetLocalPosition({0, 0.6f, -0.45f});

        Passenger p;
        p.Object = &object;
        p.Root = &object.AddComponent<Character>();
        // Points at the stack on the instance, not at the one on the template, which stays empty.
        SetField(*p.Root, "ProductsStack", Handle<ItemsStacking::ProductsStack>(pile.GetComponent<ItemsStacking::ProductsStack>()));
        p.Agent = &object.AddComponent<NavMeshAgent>();
        // A non-fatal check, because fatal assertions can't be used in a function that returns a
        // value.
        EXPECT_TRUE(p.Agent->Warp(at)) << "the spawn point is on the quay";
        return p;
    }

    ::testing::AssertionResult WalkToPlaces(std::vector<Passenger>& line) {
        // Sends everyone off first and waits afterwards, so the passengers walk at the same time.
        // The flag is cleared because a place keeps its object when the line moves up, and would
        // still read as reached from the walk before.
        for (Passenger& p : line) {
            p.Place->IsReached = false;
            // The position is read once, here. After the queue moves its places, call this
            // function again to send the passengers on.
            if (!p.Agent->SetDestination(p.Place->Position)) return ::testing::AssertionFailure() << "no path to a place";
        }
        return Driver.WaitUntil(
            [&] {
                bool all = true;
                for (Passenger& p : line) {
                    // The test marks arrivals itself. Once set, the flag stays set for the rest of
                    // this walk.
                    if (p.Agent->RemainingDistance() == 0) p.Place->IsReached = true;
                    // No early exit from the loop: every passenger's distance is looked at on each
                    // pass, even when one ahead is still walking.
                    all = all && p.Place->IsReached;
                }
                return all;
            },
            20, "every passenger reaches its place");
    }

    GameDriver Driver;
    // Shares its name with the Gameplay namespace. A name before :: is looked up among namespaces
    // and types only, so Gameplay::Characters still means the namespace, while Gameplay-> means
    // this pointer.
    Scene* Gameplay = nullptr;
    Level::ProductExchanger* Counter = nullptr;
    CharacterQueue* Queue = nullptr;
};

// Follows one line of four through filling, serving the head, moving up and a restart, checking
// the saved counts between the two launches.
TEST_F(CheckInQueueTest, PassengersStandInLineAlongTheCurveAndMoveUpAsTheHeadIsServed) {
    // Not kept: a level service held past Driver.Boot() outlives its engine.
    const auto counters =
        Driver.Session().Context().SceneContainer(*Gameplay)->Resolve<Level::ILevelService>()->Get<Level::ProductExchanger>();
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(counters[0], Counter) << "the level service registered the counter";
    EXPECT_EQ(Queue->Capacity(), 4);
    // Four places have three gaps between them, and the first and last sit on the path's ends: 6 /
    // 3 = 2.
    EXPECT_NEAR(Queue->Gap(), 2.0f, 1e-4f) << "4 places on a 6 m path";

    // The places as the content lays them: 1.5 m in front of the desk, back
    // 3 m, then east 3 m.
    const Vector3 desk = Counter->GetGameObject().GetTransform().Position();
    // Places lie 0, 2, 4 and 6 m along the path. The bend comes at 3 m, so the third place has 3 m
    // back and 1 m east behind it, giving (1, -4.5), and the fourth 3 m back and 3 m east, giving
    // (3, -4.5).
    const std::vector<Vector3> expected = {desk + Vector3(0, 0, -1.5f), desk + Vector3(0, 0, -3.5f),
                                           desk + Vector3(1, 0, -4.5f), desk + Vector3(3, 0, -4.5f)};

    auto luggage = Id<Products::ProductPersistenceId>("Luggage");
    auto pass = Id<Products::ProductPersistenceId>("BoardingPass");
    std::vector<Passenger> line;
    for (int i = 0; i < 4; ++i) {
        // A reservation comes before each claim. It holds room for a passenger who isn't in line
        // yet, so the queue can refuse a fifth before anyone is spawned.
        ASSERT_TRUE(Queue->TryReservePlace()) << "reservation " << i;
        // The four start a metre apart, at x offsets 6 to 9, away from the places, so that each
        // has to walk.
        Passenger p = Spawn(desk + Vector3(6.0f + i, 0, -7.0f));
        p.Root->ProductsStack().Push({luggage, false});
        p.Place = Queue->ClaimPlace(*p.Root);
        ASSERT_NE(p.Place, nullptr);
        line.push_back(p);
    }
    EXPECT_FALSE(Queue->TryReservePlace()) << "the line is full";
    ASSERT_TRUE(WalkToPlaces(line));
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Vector3 at = line[i].Object->GetTransform().Position();
        // Compares x and z only: the height depends on the ground and is not part of the queue's
        // layout.
        EXPECT_NEAR(at.x, expected[i].x, 0.05f) << "passenger " << i;
        EXPECT_NEAR(at.z, expected[i].z, 0.05f) << "passenger " << i;
    }

    // Someone stocked the desk with passes: the pile and its saved count.
    for (int i = 0; i < 3; ++i) Counter->SendingStack().Push({pass, false});
    // Pushing onto the pile leaves the saved count as it was, so the test raises it by the same
    // three to keep the two in step.
    Counter->OutProducts()->SetValue(Counter->OutProducts()->Value() + 3);
    ASSERT_TRUE(Counter->CanExchange(*line[0].Root));
    float progress = 0;
    // The callback writes to progress by reference, so progress is declared before the task and
    // outlives it.
    Task<> exchange = Counter->ExchangeAsync(*line[0].Root, CancellationToken{}, [&](float p) { progress = p; });
    ASSERT_TRUE(Driver.WaitUntil([&] { return exchange.IsCompleted(); }, 5, "the head is served"));
    // Completion alone doesn't tell how the task ended, so success is checked separately.
    EXPECT_TRUE(exchange.IsCompletedSuccessfully());
    EXPECT_EQ(progress, 1.0f);
    EXPECT_EQ(line[0].Root->ProductsStack().CountOf(pass), 1) << "the head got a boarding pass";
    EXPECT_EQ(line[0].Root->ProductsStack().CountOf(luggage), 0) << "and handed in its suitcase";

    // Serving the head moves everyone up one place.
    std::vector<CharacterQueue::PlacePtr> moved;
    // Subscribed before the dequeue so the notice isn't missed. The size check below expects one
    // notice per dequeue, not one for each passenger who moves up.
    auto subscription = Queue->OnDequeuePlaceAsObservable().Subscribe([&](const CharacterQueue::PlacePtr& p) { moved.push_back(p); });
    EXPECT_EQ(Queue->DequeuePlace(), line[0].Place);
    EXPECT_EQ(moved.size(), 1u);
    // Leaving the line also gives back the reservation: 4 - 1 = 3.
    EXPECT_EQ(Queue->ReservedPlacesCount(), 3);
    // Drops the served passenger, so that index i in the vector is again place i in the queue,
    // which the loop below relies on.
    line.erase(line.begin());
    ASSERT_TRUE(WalkToPlaces(line));
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Vector3 at = line[i].Object->GetTransform().Position();
        EXPECT_NEAR(at.x, expected[i].x, 0.05f) << "passenger " << i + 1 << " moved up";
        EXPECT_NEAR(at.z, expected[i].z, 0.05f) << "passenger " << i + 1 << " moved up";
        // The passenger still holds the place it claimed at first; what changed is that place's
        // index and position.
        EXPECT_EQ(Queue->IndexOf(*line[i].Place), static_cast<int>(i));
    }

    Driver.Close();
    EXPECT_EQ(Driver.SavedCount("CheckInLuggage"), 1) << "the suitcase taken in is saved";
    // Three passes stocked, one handed out: 3 - 1 = 2.
    EXPECT_EQ(Driver.SavedCount("CheckInCounter"), 2) << "the passes left on the desk are saved";

    // The next launch lays the piles out again from the saved counts, and the
    // line starts empty.
    Driver.Boot();
    ASSERT_TRUE(Driver.WaitForGameplay());
    // Looked up again because the fixture's Counter and Queue point into the engine that was
    // closed.
    GameObject* counter = Driver.Find("Level/CheckInCounter");
    ASSERT_NE(counter, nullptr);
    auto* restarted = counter->GetComponent<Level::ProductExchanger>();
    EXPECT_EQ(restarted->SendingStack().CountOf(pass), 2) << "the desk's passes";
    EXPECT_EQ(restarted->OutProducts()->Value(), 2);
    // The intake is a stack on a child object, apart from the sending stack that holds the passes.
    auto* intake = Driver.Find("Level/CheckInCounter/LuggageIntake")->GetComponent<ItemsStacking::ProductsStack>();
    EXPECT_EQ(intake->CountOf(luggage), 1) << "the luggage taken in";
    EXPECT_EQ(restarted->Queue().Count(), 0);
    EXPECT_EQ(restarted->Queue().ReservedPlacesCount(), 0) << "reservations live in memory only";
}

// The player stocks the desk at the pad west of it and, once a passenger has
// been served, picks the suitcase up at the pad east of it.
TEST_F(CheckInQueueTest, ThePlayerStocksTheDeskWithPassesAndCarriesTheLuggageAway) {
    auto player = Driver.Session().Context().SceneContainer(*Gameplay)->Resolve<Gameplay::Player::IPlayerCharacterService>();
    ASSERT_NE(player->Character(), nullptr);
    auto where = [&] { return player->Character()->GetTransform().Position(); };
    // A reference to the live pile, so the CountOf calls below see what the pads put on it or take
    // off it.
    auto& carried = player->Character()->ProductsStack();
    auto luggage = Id<Products::ProductPersistenceId>("Luggage");
    auto pass = Id<Products::ProductPersistenceId>("BoardingPass");
    // Put straight into the player's hands; this test is about laying the passes down, not
    // fetching them.
    for (int i = 0; i < 3; ++i) carried.Push({pass, false});

    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    Driver.Session().RunFrames(2);
    const Vector3 drop = Driver.Find("Level/CheckInCounter/PassDrop")->GetTransform().Position();
    ASSERT_TRUE(Driver.SteerAlong({drop}, where, 0.3f, 15.0));
    ASSERT_TRUE(Driver.WaitUntil([&] { return carried.CountOf(pass) == 0; }, 3, "the player lays the passes down"));
    EXPECT_EQ(Counter->SendingStack().CountOf(pass), 3);
    // Unlike the test above, nothing here touches the saved count by hand: the laying down has to
    // raise it.
    EXPECT_EQ(Counter->OutProducts()->Value(), 3) << "the desk's saved count rose with the pile";

    // A passenger served at the desk leaves its suitcase on the intake.
    ASSERT_TRUE(Queue->TryReservePlace());
    const Vector3 desk = Counter->GetGameObject().GetTransform().Position();
    // Spawned right on the head's place, 1.5 m in front of the desk, so no walk is needed before
    // the exchange.
    Passenger p = Spawn(desk + Vector3(0, 0, -1.5f));
    p.Root->ProductsStack().Push({luggage, false});
    p.Place = Queue->ClaimPlace(*p.Root);
    Task<> exchange = Counter->ExchangeAsync(*p.Root, CancellationToken{});
    ASSERT_TRUE(Driver.WaitUntil([&] { return exchange.IsCompleted(); }, 5, "the passenger is served"));
    EXPECT_EQ(p.Root->ProductsStack().CountOf(pass), 1);
    Queue->DequeuePlace();

    const Vector3 pickup = Driver.Find("Level/CheckInCounter/LuggagePickup")->GetTransform().Position();
    // Steps two metres out in front of the drop pad, crosses to the same distance in front of the
    // pickup pad, then walks in, which keeps the player clear of the desk between them.
    ASSERT_TRUE(Driver.SteerAlong({drop + Vector3(0, 0, -2), pickup + Vector3(0, 0, -2), pickup}, where, 0.3f, 15.0));
    ASSERT_TRUE(Driver.WaitUntil([&] { return carried.CountOf(luggage) == 1; }, 3, "the player takes the suitcase"));
    Driver.Close();
    // The count rose to one when the passenger was served and must fall again when the player
    // takes the suitcase.
    EXPECT_EQ(Driver.SavedCount("CheckInLuggage"), 0) << "the intake is empty again";
    EXPECT_EQ(Driver.SavedCount("CheckInCounter"), 2);
}

} // namespace

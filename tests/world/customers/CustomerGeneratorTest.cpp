// A passenger generator over doubles of the level's counters, queues and
// area: which counter a passenger is sent to, when nothing is sent (and then
// nothing is reserved), the reservations a failed spawn gives back, the
// passenger's luggage and the animals it brings while the area's current
// flight still needs them, and the passenger's return to its pool.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "shell/pools/SceneKeyedObjectPoolsStorage.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "shell/settings/CustomerGeneratorConfig.hpp"
#include "tests/world/customers/CustomerDoubles.hpp"
#include "world/characters/Character.hpp"
#include "world/characters/CharacterGeneratorIdProvider.hpp"
#include "world/characters/CharacterTemplatePoolBehaviour.hpp"
#include "world/characters/CharacterView.hpp"
#include "world/customers/CustomerBlackboard.hpp"
#include "world/customers/CustomerGenerator.hpp"
#include "world/environment/EquipmentPoint.hpp"

namespace CustomerTests {
namespace {

using namespace Gameplay::Characters;

// Runs a generator against two counter lines, a gate line and an equipment point's line, and
// checks who was sent and what was reserved. The setup builds the templates, pools and doubles,
// but a test has to call Init before the generator can send anybody. All tests but the timer's
// then use Spawn, which makes one attempt and finds the new passenger in the scene. Reservations
// lists counter 0, counter 1, gate and point in that order. Tests shape the route by writing to
// the doubles' fields, and end it with SetTasksCompleted, which sends the passenger back to its
// pool.
class CustomerGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());

        productPool = &engine.CreateObject("ProductPool").AddComponent<Products::ProductTemplatePoolBehaviour>();
        std::vector<Brackwell::Utils::Pools::TemplateBinding<Products::ProductPersistenceIdRef>> products;
        // Luggage and animal are separate products with a template each, so a count by product
        // tells what a passenger carries.
        products.push_back({luggage, TemplateRef("Suitcase", engine.CreateTemplate("Suitcase"))});
        products.push_back({animal, TemplateRef("Carrier", engine.CreateTemplate("Carrier"))});
        SetField(*productPool, "Bindings", std::move(products));
        slots = &engine.CreateObject("Slots").AddComponent<ItemsStacking::ItemsStackSlotsPool>();

        GameObject& passenger = engine.CreateTemplate("Customer");
        // The template gets all its parts before the pool binds it: blackboard, stack and
        // Character on the root, animations and view on a child. Spawn relies on the blackboard
        // being on the root, as it looks at root objects alone.
        passenger.AddComponent<CustomerBlackboard>();
        GameObject& body = engine.CreateObject("Body", &passenger);
        auto& animations = body.AddComponent<CharacterTests::RecordingAnimations>();
        auto& view = body.AddComponent<CharacterView>();
        SetField(view, "Animations", Handle<CharacterAnimationsBase>(animations));
        GameObject& units = engine.CreateObject("Units", &passenger);
        auto& shape = passenger.AddComponent<ItemsStacking::BoxItemsStackShape>();
        shape.SetLayout({1, 1}, {1, 1, 1}, {0, 0, 0});
        auto& stub = passenger.AddComponent<ItemsStacking::ItemStackPushStubAnimation>();
        auto& stack = passenger.AddComponent<ItemsStacking::ProductsStack>();
        SetField(stack, "Shape", Handle<ItemsStacking::ItemsStackShape>(shape));
        SetField(stack, "UnitsParent", Handle<GameObject>(units));
        SetField(stack, "PushAnimation", Handle<ItemsStacking::ItemStackPushAnimation>(stub));
        auto& character = passenger.AddComponent<Character>();
        SetField(character, "ProductsStack", Handle<ItemsStacking::ProductsStack>(stack));

        characterPool = &engine.CreateObject("Characters").AddComponent<CharacterTemplatePoolBehaviour>();
        std::vector<Brackwell::Utils::Pools::TemplateBinding<CharacterIdRef>> kinds;
        kinds.push_back({customerId, TemplateRef("Customer", passenger)});
        // This template stays bare, with neither blackboard nor Character, so that a test can ask
        // for a passenger that cannot be made.
        kinds.push_back({modelOnlyId, TemplateRef("Model", engine.CreateTemplate("Model"))});
        SetField(*characterPool, "Bindings", std::move(kinds));

        // A counter's line takes 4 reservations, the gate's 5 and the point's 3. The tests below
        // write these numbers into Reserved to make a line full.
        for (int i = 0; i < 2; ++i) counters.push_back(MakeCounter("Counter" + std::to_string(i), 4));
        area = &engine.CreateObject("Area").AddComponent<TestArea>();
        area->Animal = animal;
        area->Gate = Handle<TestLine>(MakeLine("Gate", 5));
        GameObject& pointObject = engine.CreateObject("EquipmentPoint");
        pointQueue = MakeLine("PointQueue", 3);
        auto& point = pointObject.AddComponent<Gameplay::Env::EquipmentPoint>();
        SetField(point, "CharacterQueue", Handle<ICharacterQueue>(pointQueue));
        area->Point = Handle<Gameplay::Env::EquipmentPoint>(point);

        targets = std::make_shared<TestTargets>();
        for (TestCounter* c : counters) targets->Counters.emplace_back(c);
        targets->Area = Handle<IDepartureAreaTarget>(area);

        GameObject& gate = engine.CreateObject("Generator");
        auto& ids = gate.AddComponent<CharacterGeneratorIdProvider>();
        // Init gives the config this same id object, which ties the generator to its config.
        SetField(ids, "Id", std::shared_ptr<const CharacterGeneratorId>(generatorId));
        generator = &gate.AddComponent<CustomerGenerator>();
        SetField(*generator, "IdProvider", Handle<CharacterGeneratorIdProvider>(ids));
        SetField(*generator, "LuggageProductPersistenceId", luggage);
        SetField(*generator, "AnimalProductPersistenceId", animal);
    }

    TestLine* MakeLine(const std::string& name, int capacity) {
        auto& line = engine.CreateObject(name).AddComponent<TestLine>();
        line.Capacity = capacity;
        return &line;
    }
    TestCounter* MakeCounter(const std::string& name, int capacity) {
        auto& counter = engine.CreateObject(name).AddComponent<TestCounter>();
        counter.Line = Handle<TestLine>(MakeLine(name + "Line", capacity));
        return &counter;
    }

    // Has to run before the first Spawn or Run. An empty list stands for the ordinary customer; a
    // test passes another kind to provoke a failing spawn.
    void Init(std::vector<CharacterIdRef> kinds = {}) {
        if (kinds.empty()) kinds = {customerId};
        auto config = std::make_shared<Configs::CustomerGeneratorConfig>();
        SetField(*config, "Id", std::shared_ptr<const Brackwell::Utils::Persistence::ScriptableId>(generatorId));
        SetField(*config, "DepartureAreaId", areaId);
        SetField(*config, "Delay", 1.0f);
        SetField(*config, "Interval", 2.0f);
        SetField(*config, "Characters", kinds);
        auto configs = std::make_shared<Configs::ConfigsData>(std::vector<std::shared_ptr<const Configs::ConfigBase>>{config});
        // Copies made now get their stacks' pools, as the scene's container gives them in the game.
        std::vector<GameObject*> warmed;
        // The copies are all taken out first and go back in a second loop. Pushing each back at
        // once could make the next Pop return the same copy, and the others would get no stack
        // pools. Eight are enough because the tests keep few passengers out at a time.
        for (int i = 0; i < 8; ++i) {
            GameObject& copy = characterPool->Get(customerId).Pop(false);
            copy.GetComponent<ItemsStacking::ProductsStack>()->Construct(
                std::make_shared<Brackwell::Utils::Pools::SceneKeyedObjectPoolsStorage<Products::ProductPersistenceIdRef>>(
                    Handle<ItemsStacking::ProductsStack::ItemsPool>(productPool)),
                Handle<ItemsStacking::ItemsStackSlotsPool>(slots));
            warmed.push_back(&copy);
        }
        for (GameObject* copy : warmed) characterPool->Get(customerId).Push(*copy);
        generator->Init({Handle<GameObject>(), configs, Handle<CharacterTemplatePoolBehaviour>(characterPool)}, targets,
                        Handle<Gameplay::Env::EquipmentPool>());
        // A constant seed makes the generator's draws repeat from run to run.
        generator->SetRandomSeed(7);
    }

    // The reservations of the counters' lines, the gate's and the point's.
    std::vector<int> Reservations() const {
        std::vector<int> out;
        for (TestCounter* c : counters) out.push_back(c->Line->Reserved);
        out.push_back(area->Gate->Reserved);
        out.push_back(pointQueue->Reserved);
        return out;
    }
    // Spawns one and hands back the passenger's blackboard (null when none came).
    CustomerBlackboard* Spawn() {
        // Passengers handed back since are out no longer.
        std::erase_if(seen, [](CustomerBlackboard* b) { return !b->GetGameObject().ActiveSelf(); });
        // Compared before and after, not with a set number, because passengers from earlier calls
        // may still be out.
        const std::size_t before = generator->SpawnedCount();
        if (!generator->SpawnIfPossible()) return nullptr;
        EXPECT_EQ(generator->SpawnedCount(), before + 1);
        // The generator tells just whether one was sent, so the passenger is looked up: an active
        // root object whose blackboard has a departure area and is not in seen. The area leaves
        // out blackboards without a route, and seen leaves out passengers still under way.
        CustomerBlackboard* newest = nullptr;
        for (GameObject* root : engine.FindScene("Main")->RootObjects()) {
            auto* board = root->GetComponent<CustomerBlackboard>();
            if (board && root->ActiveSelf() && board->DepartureAreaTarget && !seen.contains(board)) newest = board;
        }
        // Keeps the next call from returning this passenger again. The entry is erased at the top
        // of Spawn once the object is inactive, so a copy reused from the pool counts as new.
        seen.insert(newest);
        return newest;
    }
    static int Carried(CustomerBlackboard& board, const std::shared_ptr<const Products::ProductPersistenceId>& product) {
        return board.GetGameObject().GetComponent<Character>()->ProductsStack().CountOf(product);
    }

    // Declared first and so destroyed last: the targets with their handles go before the scene
    // that owns the objects.
    Engine engine;
    std::shared_ptr<const Products::ProductPersistenceId> luggage = ProductId("Luggage", "a1a1a1a1-1111-4222-8333-444455556666");
    std::shared_ptr<const Products::ProductPersistenceId> animal = ProductId("Animal", "a2a2a2a2-1111-4222-8333-444455556666");
    CharacterIdRef customerId = CharacterId::Create("Customer", *Guid::TryParse("d1d1d1d1-2c2c-4d3d-8e4e-5f5f5f5f5f5f"));
    CharacterIdRef modelOnlyId = CharacterId::Create("Model", *Guid::TryParse("d2d2d2d2-2c2c-4d3d-8e4e-5f5f5f5f5f5f"));
    std::shared_ptr<const CharacterGeneratorId> generatorId =
        CharacterGeneratorId::Create("AreaGenerator", *Guid::TryParse("e1e1e1e1-2c2c-4d3d-8e4e-5f5f5f5f5f5f"));
    std::shared_ptr<const Level::LevelObjectPersistenceId> areaId =
        Level::LevelObjectPersistenceId::Create("Area", *Guid::TryParse("e2e2e2e2-2c2c-4d3d-8e4e-5f5f5f5f5f5f"));
    Products::ProductTemplatePoolBehaviour* productPool = nullptr;
    ItemsStacking::ItemsStackSlotsPool* slots = nullptr;
    CharacterTemplatePoolBehaviour* characterPool = nullptr;
    std::vector<TestCounter*> counters;
    TestArea* area = nullptr;
    TestLine* pointQueue = nullptr;
    std::shared_ptr<TestTargets> targets;
    CustomerGenerator* generator = nullptr;
    std::set<CustomerBlackboard*> seen;
};

TEST_F(CustomerGeneratorTest, APassengerGoesToACounterWithTheFewestPlacesInItsLine) {
    Init();
    // The overrides hold the compared counts at 0 and 2 whatever gets reserved, so the first
    // passenger does not change the choice for the second.
    counters[0]->Line->CountOverride = 0;
    counters[1]->Line->CountOverride = 2;
    for (int i = 0; i < 2; ++i) {
        CustomerBlackboard* board = Spawn();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->ProductExchangerTarget.Get(), static_cast<IProductExchangerTarget*>(counters[0]));
        EXPECT_EQ(board->DepartureAreaTarget.Get(), static_cast<IDepartureAreaTarget*>(area));
        EXPECT_EQ(Carried(*board, luggage), 1) << "every passenger brings a suitcase";
        EXPECT_EQ(Carried(*board, animal), 0) << "the flight asks for no animals";
    }
    // Two passengers hold one place each at counter 0, the gate and the point, while counter 1
    // stays untouched: 2, 0, 2, 2.
    EXPECT_EQ(Reservations(), (std::vector<int>{2, 0, 2, 2}));

    // Equal lines: both are drawn.
    counters[0]->Line->CountOverride = 2;
    std::set<IProductExchangerTarget*> chosen;
    // Ends as soon as both counters were drawn. If the draw is even, twenty rounds on one counter
    // have a chance of 2 in 2^20, about one in 524,000.
    for (int i = 0; i < 20 && chosen.size() < 2; ++i) {
        // The point's line takes 3 and already holds 2, so without clearing the lines in each
        // round the route would soon be full and Spawn would give null.
        area->Gate->Reserved = 0;
        pointQueue->Reserved = 0;
        for (TestCounter* c : counters) c->Line->Reserved = 0;
        CustomerBlackboard* board = Spawn();
        ASSERT_NE(board, nullptr);
        chosen.insert(board->ProductExchangerTarget.Get());
        // Ends the route so that the copy goes back to the pool, and the rounds get by on the
        // copies Init prepared.
        board->SetTasksCompleted();
    }
    EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(CustomerGeneratorTest, NothingIsSentOrReservedWhileAPlaceOnTheRouteIsMissing) {
    Init();
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"the counter with the fewest places is fully reserved, another has room (no fall-back)",
         [&] {
             // Counter 0 looks shorter, 0 against 1, but all 4 of its places are reserved. The
             // choice is made by count before room is looked at, so counter 1 is not tried
             // although it has room.
             counters[0]->Line->CountOverride = 0;
             counters[0]->Line->Reserved = 4;
             counters[1]->Line->CountOverride = 1;
         }},
        {"the area is locked", [&] { targets->AreaLocked = true; }},
        {"the gate's line is fully reserved", [&] { area->Gate->Reserved = 5; }},
        {"the equipment point's line is fully reserved", [&] { pointQueue->Reserved = 3; }},
        {"no counter is in play", [&] { targets->Counters.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back all that a case may have changed, the list of counters included, so that no
        // case depends on the one before it.
        for (TestCounter* counter : counters) {
            counter->Line->Reserved = 0;
            counter->Line->CountOverride = 0;
        }
        area->Gate->Reserved = 0;
        pointQueue->Reserved = 0;
        targets->AreaLocked = false;
        targets->Counters.clear();
        for (TestCounter* counter : counters) targets->Counters.emplace_back(counter);
        c.arrange();
        // Taken after the case is arranged, because some cases fill lines themselves. The attempt
        // has to leave exactly these numbers, even if it reserved a place on the way and gave it
        // back.
        const std::vector<int> before = Reservations();
        EXPECT_EQ(Spawn(), nullptr);
        EXPECT_EQ(Reservations(), before);
        EXPECT_EQ(generator->SpawnedCount(), 0u);
    }
    // The area opened meanwhile: the next tick sends a passenger.
    for (TestCounter* counter : counters) targets->Counters.emplace_back(counter);
    // The last case emptied just the list of counters, so filling it again completes the route.
    // The refusals before must not keep the same generator from sending now.
    EXPECT_NE(Spawn(), nullptr);
}

TEST_F(CustomerGeneratorTest, ASpawnThatFailsGivesItsReservationsBack) {
    // All four lines have room, so the route does not stop this attempt; the bare Model template
    // makes it fail.
    Init({modelOnlyId});
    // Has to exist before the attempt, as the error is looked for in what it collected.
    LogCapture capture;
    EXPECT_EQ(Spawn(), nullptr) << "the template has no character parts";
    EXPECT_EQ(Reservations(), (std::vector<int>{0, 0, 0, 0})) << "nobody will stand in the reserved places";
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "could not send a passenger"));
    EXPECT_EQ(generator->SpawnedCount(), 0u);
}

TEST_F(CustomerGeneratorTest, AnimalsComeWhileTheCurrentFlightNeedsThemAndAgainAfterTheyFlew) {
    Init();
    // Clears the lines first, so a full one cannot be the reason that nobody comes. The load is
    // read before SetTasksCompleted, which resets the passenger and sends it back to the pool.
    auto spawnCarryingAnimal = [&] {
        area->Gate->Reserved = 0;
        pointQueue->Reserved = 0;
        for (TestCounter* c : counters) c->Line->Reserved = 0;
        CustomerBlackboard* board = Spawn();
        EXPECT_NE(board, nullptr);
        const bool carries = board && Carried(*board, animal) == 1;
        if (board) board->SetTasksCompleted();
        return carries;
    };
    EXPECT_FALSE(spawnCarryingAnimal()) << "no animal condition yet";

    // A later flight asks for two animals: the condition is looked up again and followed.
    area->AnimalsLoaded = std::make_shared<ReactiveProperty<int>>(0);
    area->AnimalsTarget = 2;
    std::vector<bool> carried;
    for (int i = 0; i < 5; ++i) carried.push_back(spawnCarryingAnimal());
    // With a target of 2 and none loaded, the first two passengers bring an animal each. The
    // loaded value is still 0 afterwards, so it is the generator's own count of animals sent that
    // stops the other three.
    EXPECT_EQ(carried, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(generator->GeneratedAnimalCount(), 2);

    // The animals are loaded and fly away: the next flight's two come again.
    area->AnimalsLoaded->SetValue(1);
    // At 2 of 2 loaded the flight needs no more. The rise from 0 over 1 to 2 must not start the
    // generator's count again.
    area->AnimalsLoaded->SetValue(2);
    EXPECT_FALSE(spawnCarryingAnimal()) << "loaded but not flown";
    // The fall from 2 to 0 means the animals are gone. The count of those sent starts over, so the
    // next two passengers bring one each and the third brings none.
    area->AnimalsLoaded->SetValue(0);
    carried.clear();
    for (int i = 0; i < 3; ++i) carried.push_back(spawnCarryingAnimal());
    EXPECT_EQ(carried, (std::vector<bool>{true, true, false}));

    // The area follows a new condition state (another flight): the generator binds to it afresh.
    auto stale = area->AnimalsLoaded;
    area->AnimalsLoaded = std::make_shared<ReactiveProperty<int>>(0);
    // A new property means a new key, so the generator starts counting from zero for it. With a
    // target of 1, the first passenger brings an animal and the second none, whatever was sent for
    // the flight before.
    area->AnimalsTarget = 1;
    EXPECT_TRUE(spawnCarryingAnimal());
    EXPECT_FALSE(spawnCarryingAnimal());
    // Raises the old property and drops it to 0, the same change that restarted the count before.
    // A generator still listening to it would send another animal.
    stale->SetValue(5);
    stale->SetValue(0);
    EXPECT_FALSE(spawnCarryingAnimal()) << "the old state no longer counts";

    // A flight without animals: nobody brings one.
    area->AnimalsLoaded = nullptr;
    // Without a property the area finds no condition, as at the start of the test. The generator
    // has to ask again and not go on with the condition it followed last.
    EXPECT_FALSE(spawnCarryingAnimal());
}

TEST_F(CustomerGeneratorTest, APassengerWhoseRouteIsDoneIsResetAndPooled) {
    Init();
    CustomerBlackboard* board = Spawn();
    ASSERT_NE(board, nullptr);
    // The route's end makes the object inactive and does not destroy it, so this reference and the
    // blackboard can still be read afterwards.
    GameObject& passenger = board->GetGameObject();
    EXPECT_TRUE(passenger.ActiveSelf());
    // No step follows, so the generator has to reset and pool the passenger within this call. A
    // done flag or an old target left on the copy would go along to the next passenger made from
    // it.
    board->SetTasksCompleted();
    EXPECT_FALSE(passenger.ActiveSelf()) << "back in the pool";
    EXPECT_EQ(generator->SpawnedCount(), 0u);
    EXPECT_FALSE(board->AreTasksCompleted());
    EXPECT_EQ(board->ProductExchangerTarget.Get(), nullptr);
    EXPECT_EQ(board->DepartureAreaTarget.Get(), nullptr);
}

TEST_F(CustomerGeneratorTest, TheTimerTriesAfterTheDelayThenAtEveryInterval) {
    Init();
    generator->Run();
    constexpr double Dt = 1.0 / 30;
    auto runFor = [&](double seconds) {
        // Taking off 1e-9 keeps rounding in the running sum from adding a frame: 0.9 s is meant to
        // be 27 frames of 1/30 s.
        for (double t = 0; t < seconds - 1e-9; t += Dt) engine.Step(Dt);
    };
    // The checks keep 0.1 s away from the moments of sending: none at 0.9 s, one at 1.1 s after
    // the attempt due at 1 s, two at 3.1 s after the one due at 3 s.
    runFor(0.9);
    EXPECT_EQ(generator->SpawnedCount(), 0u);
    runFor(0.2);
    EXPECT_EQ(generator->SpawnedCount(), 1u) << "first after the 1 s delay";
    runFor(2.0);
    EXPECT_EQ(generator->SpawnedCount(), 2u) << "then every 2 s";
    // The next attempts would be due at 5 s and 7 s, both within the 4 s that follow. The
    // generator is gone and cannot be asked for its count, so the gate's reservations are read:
    // one for each of the two passengers sent before.
    engine.Destroy(generator->GetGameObject());
    runFor(4.0);
    EXPECT_EQ(Reservations()[2], 2) << "a destroyed generator sends nobody";
}

} // namespace
} // namespace CustomerTests

// The carry assistant's tasks on a small character, ticked by its behaviour
// tree: the receive and send tasks end quietly when the ordered product
// leaves the flight's conditions (the send returns the goods to recycling),
// the loading-place choice waits while every place is taken, and the walk
// refuses to start without a place.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/bt/BehaviourTreeRunner.hpp"
#include "platform/bt/BtSequence.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "tests/world/CharacterDoubles.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"
#include "world/assistants/CarryAssistantChooseGateTargetTask.hpp"
#include "world/assistants/CarryAssistantMoveToTargetTask.hpp"
#include "world/assistants/CarryAssistantProductReceivePermission.hpp"
#include "world/assistants/CarryAssistantProductReceiveTask.hpp"
#include "world/assistants/CarryAssistantProductSendTask.hpp"
#include "world/characters/Character.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/characters/CharacterView.hpp"
#include "world/characters/MoveSpeedProviderBase.hpp"

namespace CharacterTests {
namespace {

using namespace Gameplay::Assistants;
using Brackwell::Utils::Queue::LooseQueue;

// An area that wants at most one product. Condition drives both lookups, so resetting it takes the
// product out of the list and out of FindCondition at the same moment, which is how the tests
// change the flight under a running task.
class Workplace : public ComponentBase<Workplace>, public IAssistantWorkplace {
public:
    std::shared_ptr<const ::Brackwell::Dockmere::Level::LevelObjectPersistenceId> AreaId() const override { return nullptr; }
    float GetAssistantUpgradeValue(Configs::DepartureAreaUpgradeKind) const override { return 3; }
    std::vector<ProductIdPtr> GetConditionProducts() const override {
        return Condition ? std::vector<ProductIdPtr>{Product} : std::vector<ProductIdPtr>{};
    }
    std::optional<AssistantCondition> FindCondition(const ProductIdPtr& id) const override {
        if (Condition && SameProduct(id, Product)) return Condition;
        return std::nullopt;
    }
    LooseQueue* ProductLoadingQueue() const override { return Loading; }
    ProductIdPtr Product;
    std::optional<AssistantCondition> Condition;
    LooseQueue* Loading = nullptr;
};

// A level without supplies or unlocks that adds up recycled amounts over all products, so a test
// can tell goods sent to recycling from goods that merely vanished.
class Recycling : public IAssistantLevel {
public:
    std::vector<AssistantSupply> GetSuppliesOf(const ProductIdPtr&) const override { return {}; }
    void RecycleIfPossible(const ProductIdPtr&, int amount) override { Recycled += amount; }
    Observable<std::vector<Handle<GameObject>>> OnUnlockTargetsAsObservable() const override {
        // Never emits nothing and does not complete, so no unlock can disturb a test.
        return Never<std::vector<Handle<GameObject>>>();
    }
    int Recycled = 0;
};

class AssistantTasksTest : public ::testing::Test {
protected:
    // Each queue gets exactly one place. Occupying it makes the queue full, and a random choice
    // can only return that place, which keeps the tests deterministic.
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        area = &engine.CreateObject("Area").AddComponent<Workplace>();
        GameObject& loading = engine.CreateObject("Loading");
        area->Loading = &loading.AddComponent<LooseQueue>();
        place = &engine.CreateObject("Place", &loading);
        SetField(*area->Loading, "Places", std::vector<Handle<GameObject>>{Handle<GameObject>(place)});
        sender = &engine.CreateObject("Sender").AddComponent<LooseQueue>();
        senderPlace = &engine.CreateObject("SenderPlace", &sender->GetGameObject());
        SetField(*sender, "Places", std::vector<Handle<GameObject>>{Handle<GameObject>(senderPlace)});
    }

    // A carrier with a pile, its assistant permission and the tree given.
    void MakeCarrier(std::shared_ptr<BtTask> root) {
        carrier = &engine.CreateObject("Carrier");
        // The carrier stays inactive until its components are added and their handles set, and is
        // switched on last, so the tree is not ticked on a half-wired character.
        carrier->SetActive(false);
        carrier->AddComponent<Gameplay::Characters::CharacterIdsProvider>();
        carrier->AddComponent<NavMeshAgent>();
        blackboard = &carrier->AddComponent<CarryAssistantBlackboard>();
        blackboard->Level = level;
        // The cast picks the interface out of the two bases of Workplace, as the handle is typed
        // on the interface.
        blackboard->DepartureAreaTarget = Handle<IAssistantWorkplace>(static_cast<IAssistantWorkplace*>(area));
        rig.emplace(engine, *carrier);
        // The crate id comes from the rig, so the area learns its product only here. A test that
        // sets Condition needs MakeCarrier to have run before the first tick.
        area->Product = rig->crate;
        auto& permission = carrier->AddComponent<CarryAssistantProductReceivePermission>();
        SetField(permission, "Blackboard", Handle<CarryAssistantBlackboard>(*blackboard));
        // Permission and character are given the rig's own stack, so a crate pushed through the
        // rig is seen by both.
        SetField(permission, "ProductsStack", Handle<ItemsStacking::ProductsStack>(*rig->stack));
        GameObject& model = engine.CreateObject("Model", carrier);
        auto& animations = model.AddComponent<RecordingAnimations>();
        auto& view = model.AddComponent<Gameplay::Characters::CharacterView>();
        SetField(view, "Animations", Handle<Gameplay::Characters::CharacterAnimationsBase>(animations));
        auto& character = carrier->AddComponent<Gameplay::Characters::Character>();
        SetField(character, "ProductsStack", Handle<ItemsStacking::ProductsStack>(*rig->stack));
        SetField(character, "ProductReceivePermission", Handle<Gameplay::Characters::ProductReceivePermissionBase>(permission));
        runner = &carrier->AddComponent<BehaviourTreeRunner>(std::move(root));
        carrier->SetActive(true);
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 30);
    }
    // Occupies a real place, so that the end of the task has something to give back. Queue and
    // Target must belong together: the place is released at the queue that handed it out. A free
    // place is needed, since the result is dereferenced at once.
    void HoldPlaceAtSender() {
        blackboard->Queue = Handle<LooseQueue>(*sender);
        blackboard->Target = Handle<GameObject>(*sender->OccupyRandomPlace());
    }

    // The engine owns the objects behind the raw pointers below. It is declared first and so
    // outlives the rig, which is optional because it can be built only once a carrier exists.
    Engine engine;
    std::shared_ptr<Recycling> level = std::make_shared<Recycling>();
    Workplace* area = nullptr;
    GameObject* place = nullptr;
    LooseQueue* sender = nullptr;
    GameObject* senderPlace = nullptr;
    GameObject* carrier = nullptr;
    CarryAssistantBlackboard* blackboard = nullptr;
    BehaviourTreeRunner* runner = nullptr;
    std::optional<ProductStackRig> rig;
};

TEST_F(AssistantTasksTest, AReceiveWhoseProductLeavesTheFlightEndsQuietlyAndFreesItsPlace) {
    MakeCarrier(std::make_shared<CarryAssistantProductReceiveTask>());
    // Nothing of three is there yet, so three are lacking, the same number the order asks for.
    area->Condition = AssistantCondition{0, 3};
    blackboard->Order = ProductOrder{rig->crate, 3};
    HoldPlaceAtSender();
    Tick(2);
    EXPECT_FALSE(runner->IsCompleted()) << "waits for goods while the flight lacks them";
    // One crate of the three ordered leaves the order open, so the completion seen later can come
    // only from the lost condition, not from a filled order.
    rig->Push();
    Tick(2);
    EXPECT_FALSE(runner->IsCompleted());
    area->Condition.reset(); // the area's conditions changed under the order
    Tick(2);
    // Asserted rather than expected, because the status below means something only once the tree
    // has completed.
    ASSERT_TRUE(runner->IsCompleted());
    EXPECT_EQ(runner->LastStatus(), TaskStatus::Success);
    EXPECT_TRUE(sender->OccupiedPlaces().empty()) << "the place at the sender is given back";
    EXPECT_FALSE(blackboard->Target);
}

TEST_F(AssistantTasksTest, ASendWhoseProductLeavesTheFlightRecyclesWhatItCarries) {
    MakeCarrier(std::make_shared<CarryAssistantProductSendTask>());
    area->Condition = AssistantCondition{0, 3};
    blackboard->Order = ProductOrder{rig->crate, 3};
    rig->Push(2);
    // A send stands at the area's loading queue, not at the sender, so the place is taken there
    // and must be free again at the end.
    blackboard->Queue = Handle<LooseQueue>(*area->Loading);
    blackboard->Target = Handle<GameObject>(*area->Loading->OccupyRandomPlace());
    Tick(2);
    EXPECT_FALSE(runner->IsCompleted()) << "waits while the flight still needs the product";
    area->Condition.reset();
    Tick(2);
    ASSERT_TRUE(runner->IsCompleted());
    EXPECT_EQ(runner->LastStatus(), TaskStatus::Success);
    // The two counts belong together: an empty stack alone would also fit lost goods, while 2
    // recycled shows that both crates pushed above arrived there.
    EXPECT_EQ(rig->stack->Count(), 0);
    EXPECT_EQ(level->Recycled, 2);
    EXPECT_FALSE(blackboard->Order) << "the order ends with the send";
    EXPECT_TRUE(area->Loading->OccupiedPlaces().empty());
}

TEST_F(AssistantTasksTest, AFullLoadingZoneMakesTheChoiceWaitAndTheWalkNeverStartsWithoutAPlace) {
    auto sequence = std::make_shared<BtSequence>();
    sequence->Add(std::make_shared<CarryAssistantChooseGateTargetTask>());
    sequence->Add(std::make_shared<CarryAssistantMoveToTargetTask>());
    // Taken before the carrier exists, so the choice meets a full zone from its very first tick.
    // As the zone has one place, it must be the fixture's.
    GameObject* taken = area->Loading->OccupyRandomPlace();
    ASSERT_EQ(taken, place);
    MakeCarrier(sequence);
    // Several ticks show that the choice keeps the sequence running, neither failing nor letting
    // the walk start.
    Tick(5);
    EXPECT_FALSE(runner->IsCompleted());
    EXPECT_FALSE(blackboard->Target) << "no place while the zone is full";
    area->Loading->FreePlace(*taken);
    Tick(2);
    EXPECT_EQ(blackboard->Target.Get(), place) << "the freed place is taken at the next tick";
    EXPECT_TRUE(area->Loading->IsOccupied(*place));

    // Left with no place, the walk fails instead of walking nowhere.
    auto walk = std::make_shared<CarryAssistantMoveToTargetTask>();
    runner->SetRoot(walk);
    // The place is given up after the new root is set but before the next tick, so the walk finds
    // no target when it starts.
    blackboard->FreeTarget();
    Tick(2);
    ASSERT_TRUE(runner->IsCompleted());
    EXPECT_EQ(runner->LastStatus(), TaskStatus::Failure);
}

} // namespace
} // namespace CharacterTests

// Carriers hired by one generator share their flight's need: a carrier takes
// no more than the flight lacks beyond what its fellows already carry, both
// in what it accepts from a sender (also while it walks off with an order)
// and in when its wait at the sender ends. Without that several carriers
// fill up on the same units and the surplus goes to recycling, where thrown
// away goods can leave a later flight short for good. A carrier waiting at
// an empty sender leaves it when another sender has the product, or two
// counters' pickups can hold every carrier at the empty one for good.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bt/BehaviourTreeRunner.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/rx/Observables.hpp"
#include "shell/pools/SceneKeyedObjectPoolsStorage.hpp"
#include "shell/settings/AssistantGeneratorConfig.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "tests/world/CharacterDoubles.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"
#include "world/assistants/CarryAssistantGenerator.hpp"
#include "world/assistants/CarryAssistantOrders.hpp"
#include "world/assistants/CarryAssistantProductReceivePermission.hpp"
#include "world/assistants/CarryAssistantProductReceiveTask.hpp"
#include "world/characters/Character.hpp"
#include "world/characters/CharacterGeneratorIdProvider.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/characters/CharacterTemplatePoolBehaviour.hpp"
#include "world/characters/CharacterView.hpp"
#include "world/queues/LooseQueue.hpp"

namespace CharacterTests {
namespace {

using namespace Gameplay::Assistants;
using Configs::DepartureAreaUpgradeKind;

// Tests write Product and Condition straight into the public fields. Both queries read them at
// call time, so a case can change the flight's need without rebuilding the generator.
class Workplace : public ComponentBase<Workplace>, public IAssistantWorkplace {
public:
    std::shared_ptr<const ::Brackwell::Dockmere::Level::LevelObjectPersistenceId> AreaId() const override { return nullptr; }
    // Three carriers, each carrying up to three units.
    float GetAssistantUpgradeValue(DepartureAreaUpgradeKind) const override { return 3.0f; }
    std::vector<ProductIdPtr> GetConditionProducts() const override {
        // Agrees with FindCondition: while Condition is empty the list is empty too, so the
        // product has left the flight by either query.
        return Condition ? std::vector<ProductIdPtr>{Product} : std::vector<ProductIdPtr>{};
    }
    std::optional<AssistantCondition> FindCondition(const ProductIdPtr& id) const override {
        // The id must match as well, so another product gets nullopt even while this one is still
        // needed.
        if (Condition && SameProduct(id, Product)) return Condition;
        return std::nullopt;
    }
    ::Brackwell::Utils::Queue::LooseQueue* ProductLoadingQueue() const override { return nullptr; }
    ProductIdPtr Product;
    // Delivered amount first, needed amount second: {1, 4} leaves three units lacking.
    std::optional<AssistantCondition> Condition;
};

// The generator is started with this level. With no supplies anywhere, no other sender can be the
// reason a wait ends, which leaves the fellows' loads as the thing under test.
class NoSenders : public IAssistantLevel {
public:
    std::vector<AssistantSupply> GetSuppliesOf(const ProductIdPtr&) const override { return {}; }
    void RecycleIfPossible(const ProductIdPtr&, int) override {}
    Observable<std::vector<Handle<GameObject>>> OnUnlockTargetsAsObservable() const override {
        // Never neither emits nor completes, so no unlock disturbs a case.
        return Never<std::vector<Handle<GameObject>>>();
    }
};

// Two senders of the product with their standing places and amounts.
class TwoSenders : public IAssistantLevel {
public:
    std::vector<AssistantSupply> GetSuppliesOf(const ProductIdPtr& id) const override {
        // The asked id is echoed into both supplies, so the amounts apply to whatever product is
        // asked for. A sender with amount 0 is still listed, just empty.
        return {{id, FirstAmount, First}, {id, SecondAmount, Second}};
    }
    void RecycleIfPossible(const ProductIdPtr&, int) override {}
    Observable<std::vector<Handle<GameObject>>> OnUnlockTargetsAsObservable() const override {
        return Never<std::vector<Handle<GameObject>>>();
    }
    // The wait test sets the carrier's Queue to First, which makes First the sender it stands at
    // and Second the other one.
    Handle<::Brackwell::Utils::Queue::LooseQueue> First, Second;
    int FirstAmount = 0, SecondAmount = 0;
};

// SetUp hires three real carriers through the generator, from one template. The tests then put
// loads and orders on them by hand with Reset and Give, and ask one carrier's permission or run
// only its wait task.
class FellowCarriersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // scene and the three carriers being there.
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        area = &engine.CreateObject("Area").AddComponent<Workplace>();

        // The carrier template: blackboard, pile, receive permission and
        // character on its root, its look below.
        GameObject& carrier = engine.CreateTemplate("Carrier");
        carrier.AddComponent<Gameplay::Characters::CharacterIdsProvider>();
        carrier.AddComponent<NavMeshAgent>();
        auto& blackboard = carrier.AddComponent<CarryAssistantBlackboard>();
        // The rig needs the template object, which exists only from here on, hence the optional
        // member. It supplies the pile, the crate id and the pools used below.
        rig.emplace(engine, carrier);
        // Has to follow the rig's creation, since the crate id comes from it. The same id is used
        // in the orders, the pushed units and the permission queries.
        area->Product = rig->crate;
        auto& permission = carrier.AddComponent<CarryAssistantProductReceivePermission>();
        SetField(permission, "Blackboard", Handle<CarryAssistantBlackboard>(blackboard));
        // The character below gets this same pile, so the units Give pushes through the character
        // are the ones the permission counts.
        SetField(permission, "ProductsStack", Handle<ItemsStacking::ProductsStack>(*rig->stack));
        GameObject& model = engine.CreateObject("Model", &carrier);
        auto& animations = model.AddComponent<RecordingAnimations>();
        auto& view = model.AddComponent<Gameplay::Characters::CharacterView>();
        SetField(view, "Animations", Handle<Gameplay::Characters::CharacterAnimationsBase>(animations));
        auto& character = carrier.AddComponent<Gameplay::Characters::Character>();
        SetField(character, "ProductsStack", Handle<ItemsStacking::ProductsStack>(*rig->stack));
        SetField(character, "ProductReceivePermission", Handle<Gameplay::Characters::ProductReceivePermissionBase>(permission));

        auto& pool = engine.CreateObject("Characters").AddComponent<Gameplay::Characters::CharacterTemplatePoolBehaviour>();
        std::vector<Brackwell::Utils::Pools::TemplateBinding<Gameplay::Characters::CharacterIdRef>> bindings;
        // The config below lists the same carrierId. This binding is what leads from that id to
        // the template.
        bindings.push_back({carrierId, TemplateRef("Carrier", carrier)});
        SetField(pool, "Bindings", std::move(bindings));

        // A generator of three carriers for the area.
        GameObject& room = engine.CreateObject("Room");
        auto& ids = room.AddComponent<Gameplay::Characters::CharacterGeneratorIdProvider>();
        // The config below carries the same id, which ties this generator to its settings.
        SetField(ids, "Id", std::shared_ptr<const Gameplay::Characters::CharacterGeneratorId>(generatorId));
        generator = &room.AddComponent<CarryAssistantGenerator>();
        SetField(*generator, "IdProvider", Handle<Gameplay::Characters::CharacterGeneratorIdProvider>(ids));
        // The cast picks the interface base of Workplace, so the handle is made from an
        // IAssistantWorkplace pointer.
        SetField(*generator, "DepartureArea", Handle<IAssistantWorkplace>(static_cast<IAssistantWorkplace*>(area)));
        auto config = std::make_shared<Configs::AssistantGeneratorConfig>();
        SetField(*config, "Id", std::shared_ptr<const Brackwell::Utils::Persistence::ScriptableId>(generatorId));
        SetField(*config, "Characters", std::vector<std::shared_ptr<const Gameplay::Characters::CharacterId>>{carrierId});
        auto configs = std::make_shared<Configs::ConfigsData>(std::vector<std::shared_ptr<const Configs::ConfigBase>>{config});
        GameObject& crew = engine.CreateObject("Crew");
        // Comes before the spawn, which needs the crew object, the configs and the character pool
        // handed over here.
        generator->Init({Handle<GameObject>(crew), configs, Handle<Gameplay::Characters::CharacterTemplatePoolBehaviour>(pool)},
                        std::make_shared<NoSenders>());
        ASSERT_TRUE(generator->TrySpawnDesiredAssistantCount());
        // Fatal on purpose of the helpers: Hired indexes this list with 0 to 2 and does no check
        // of its own.
        ASSERT_EQ(generator->Assistants().size(), 3u);
        for (const auto& hired : generator->Assistants()) {
            // The container injects the pile of a popped copy in the game.
            StackOf(*hired.Get()).Construct(
                std::make_shared<Brackwell::Utils::Pools::SceneKeyedObjectPoolsStorage<Products::ProductPersistenceIdRef>>(
                    Handle<ItemsStacking::ProductsStack::ItemsPool>(rig->pool)),
                Handle<ItemsStacking::ItemsStackSlotsPool>(rig->slots));
        }
    }

    // The index must be 0, 1 or 2. The carrier stays owned by the engine and the reference is only
    // borrowed.
    CarryAssistantBlackboard& Hired(int i) const { return *generator->Assistants()[static_cast<std::size_t>(i)].Get(); }
    static ItemsStacking::ProductsStack& StackOf(CarryAssistantBlackboard& carrier) {
        // Reaches the pile through the hired copy's own Character, not through the template's pile
        // in the rig. The component is dereferenced unchecked, so the carrier must have one.
        return carrier.GetGameObject().GetComponent<Gameplay::Characters::Character>()->ProductsStack();
    }
    // Every carrier empty-handed and without an order.
    void Reset() {
        // Popping only crates empties the piles because Give pushes nothing else. Condition,
        // Level, Queue and behaviour runners are left as they are, so each case sets the ones it
        // depends on.
        for (int i = 0; i < 3; ++i) {
            ItemsStacking::ItemPopResult popped;
            while (StackOf(Hired(i)).TryPop(rig->crate, popped)) {
            }
            Hired(i).Order.reset();
        }
    }
    // The carrier holds an order of the flight's product (or none) and n units of it.
    void Give(int i, bool ordered, int units) {
        // Units are added to what the carrier already holds, so call Reset first for an exact
        // count. The order is replaced each time, which is why the wait tests set its Amount only
        // afterwards.
        CarryAssistantBlackboard& carrier = Hired(i);
        // The amount 9 is no smaller than any need in the cases. The wait tests lower it to 3.
        if (ordered) carrier.Order = ProductOrder{rig->crate, 9};
        else carrier.Order.reset();
        for (int u = 0; u < units; ++u) StackOf(carrier).Push({rig->crate, false});
    }

    // Declared first and therefore destroyed last, after the rig that was built from it. The raw
    // pointers below refer to components the engine owns.
    Engine engine;
    Workplace* area = nullptr;
    CarryAssistantGenerator* generator = nullptr;
    std::optional<ProductStackRig> rig;
    std::shared_ptr<const Gameplay::Characters::CharacterId> carrierId =
        Gameplay::Characters::CharacterId::Create("Carrier", *Guid::TryParse("a7a7a7a7-2c2c-4d3d-8e4e-5f5f5f5f5f01"));
    std::shared_ptr<const Gameplay::Characters::CharacterGeneratorId> generatorId =
        Gameplay::Characters::CharacterGeneratorId::Create("Room", *Guid::TryParse("a7a7a7a7-2c2c-4d3d-8e4e-5f5f5f5f5f02"));
};

TEST_F(FellowCarriersTest, ACarrierAcceptsOnlyWhatTheFlightLacksBeyondWhatItsFellowsCarry) {
    struct Case {
        const char* Name;
        std::optional<AssistantCondition> Condition; // none: the product left the flight
        int Fellow1, Fellow2;                        // units the two fellows carry on an order of it
        bool Fellow2Ordered;
        int Held;                                    // units the asking carrier holds
        bool Accepts;
    };
    // Room is needed minus delivered minus what ordered fellows carry, capped by the stack of
    // three. For {1, 4} with fellows at 2 and 1 it is 4 - 1 - 3 = 0, so an empty carrier refuses.
    // For {0, 4} with a fellow at 2 it is 2: holding one accepts, holding two refuses. A need of 9
    // still stops at three held units.
    const std::vector<Case> cases = {
        {"nothing carried yet", AssistantCondition{0, 4}, 0, 0, true, 0, true},
        {"fellows carry all that is lacking", AssistantCondition{1, 4}, 2, 1, true, 0, false},
        {"fellows carry part: room for the rest", AssistantCondition{0, 4}, 2, 0, true, 1, true},
        {"fellows carry part: the rest is held", AssistantCondition{0, 4}, 2, 0, true, 2, false},
        {"a fellow without an order is not on its way", AssistantCondition{0, 4}, 0, 2, false, 2, true},
        {"the stack capacity still caps", AssistantCondition{0, 9}, 0, 0, true, 3, false},
        {"the product left the flight", std::nullopt, 0, 0, true, 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Reset();
        area->Condition = test.Condition;
        Give(1, true, test.Fellow1);
        // An unordered fellow keeps its units but they are not subtracted: with {0, 4} and two
        // such units the room stays 4, so an asker holding two accepts.
        Give(2, test.Fellow2Ordered, test.Fellow2);
        Give(0, true, test.Held);
        // Taken from the hired copy, since the permission made in SetUp belongs to the template.
        auto* permission = Hired(0).GetGameObject().GetComponent<CarryAssistantProductReceivePermission>();
        ASSERT_NE(permission, nullptr);
        EXPECT_EQ(permission->CanReceiveProduct(rig->crate), test.Accepts);
    }
}

TEST_F(FellowCarriersTest, TheWaitAtTheSenderEndsWhenFellowsCarryTheRestOfTheNeed) {
    struct Case {
        const char* Name;
        int Fellow;
        bool Ends;
    };
    // The flight lacks three units. With two on a fellow the asker's share is 3 - 2 = 1, which it
    // already holds, so the wait succeeds. With none on a fellow its share is 3 and it keeps
    // waiting.
    const std::vector<Case> cases = {
        {"a fellow carries the other two units", 2, true},
        {"nobody else carries any", 0, false},
    };
    // Each case asks another carrier, whose tree runs only the wait.
    int asking = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Reset();
        area->Condition = AssistantCondition{0, 3};
        Give(1, true, test.Fellow);
        // The asker must not be carrier 1, or this call would add to the fellow's own load.
        Give(asking, true, 1);
        // The asker holds one unit of an order for three, so a filled order cannot be what ends
        // the wait.
        Hired(asking).Order->Amount = 3;
        auto& runner = Hired(asking).GetGameObject().AddComponent<BehaviourTreeRunner>(
            std::make_shared<CarryAssistantProductReceiveTask>());
        // A wait that should go on is checked as not completed after these three ticks.
        for (int tick = 0; tick < 3; ++tick) engine.Step(1.0 / 30);
        EXPECT_EQ(runner.IsCompleted(), test.Ends);
        if (test.Ends) EXPECT_EQ(runner.LastStatus(), TaskStatus::Success);
        // Carrier 0 already has a runner and carrier 1 plays the fellow, which leaves carrier 2. A
        // further case would need another free carrier.
        asking = 2;
    }
}

TEST_F(FellowCarriersTest, TheWaitAtAnEmptySenderEndsWhenAnotherSenderHasTheProduct) {
    struct Case {
        const char* Name;
        int Here, Elsewhere; // units at the sender the carrier waits at, and at the other
        int Held;
        bool Ends;
        TaskStatus Status;
    };
    // Units at the other sender matter only when there are none here. What the carrier holds then
    // decides the result: nothing gives Failure, one unit gives Success.
    const std::vector<Case> cases = {
        {"both senders empty: it waits", 0, 0, 0, false, TaskStatus::Running},
        {"units here: it waits for them", 2, 5, 0, false, TaskStatus::Running},
        {"only the other has units, empty-handed: it fails the round to choose again", 0, 3, 0, true, TaskStatus::Failure},
        {"only the other has units, holding one: it delivers that", 0, 3, 1, true, TaskStatus::Success},
    };
    auto& first = engine.CreateObject("Pickup1").AddComponent<::Brackwell::Utils::Queue::LooseQueue>();
    auto& second = engine.CreateObject("Pickup2").AddComponent<::Brackwell::Utils::Queue::LooseQueue>();
    // Each case asks another carrier, whose tree runs only the wait.
    int asking = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Reset();
        // All three units are lacking and the fellows have neither load nor order after Reset, so
        // their share cannot end the wait in any case.
        area->Condition = AssistantCondition{0, 3};
        auto level = std::make_shared<TwoSenders>();
        level->First = Handle<::Brackwell::Utils::Queue::LooseQueue>(first);
        level->Second = Handle<::Brackwell::Utils::Queue::LooseQueue>(second);
        level->FirstAmount = test.Here;
        level->SecondAmount = test.Elsewhere;
        // Four cases share three carriers, so the last case returns to carrier 0.
        CarryAssistantBlackboard& carrier = Hired(asking % 3);
        // Replaces the empty level from SetUp on this carrier alone. Reset does not undo it, but
        // each case sets a fresh level before its ticks.
        carrier.Level = level;
        carrier.Queue = level->First;
        Give(asking % 3, true, test.Held);
        carrier.Order->Amount = 3;
        auto& runner = carrier.GetGameObject().AddComponent<BehaviourTreeRunner>(
            std::make_shared<CarryAssistantProductReceiveTask>());
        for (int tick = 0; tick < 3; ++tick) engine.Step(1.0 / 30);
        EXPECT_EQ(runner.IsCompleted(), test.Ends);
        // The Running in the first two rows is never compared, because a wait that goes on is
        // checked by IsCompleted alone.
        if (test.Ends) EXPECT_EQ(runner.LastStatus(), test.Status);
        // Carrier 0 is used twice and its first wait never completes. Left enabled, that old tree
        // would run beside the new one on the same blackboard in the last case.
        runner.SetEnabled(false);
        ++asking;
    }
}

} // namespace
} // namespace CharacterTests

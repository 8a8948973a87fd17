// Carry assistants' order choice over a small area and level (what the
// flight lacks, what fellow assistants fetch, which sender holds most), and
// the generator service's finding of generators at Init and on unlocks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/text/Guid.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "world/assistants/AssistantGenerator.hpp"
#include "world/assistants/AssistantGeneratorService.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"
#include "world/assistants/CarryAssistantOrders.hpp"
#include "world/queues/LooseQueue.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using namespace Brackwell::Dockmere::Gameplay::Assistants;
using Brackwell::Utils::Queue::LooseQueue;

// Builds a distinct, repeatable guid per number: the last group has ten fixed digits plus two from
// 10 + n, so 1 ends in 11 and 3 in 13. With n from 0 to 89 the text keeps its length; outside that
// range it would no longer parse, and the result is dereferenced unchecked.
ProductIdPtr Product(const std::string& name, int n) {
    return Products::ProductPersistenceId::Create(
        name, *Guid::TryParse("d1d1d1d1-2c2c-4d3d-8e4e-5f5f5f5f5f" + std::to_string(10 + n)));
}

// Conditions is a plain list rather than a map because its order matters: the tie rule speaks of
// the later product, which is the one pushed later here.
class TestWorkplace : public ComponentBase<TestWorkplace>, public IAssistantWorkplace {
public:
    std::shared_ptr<const ::Brackwell::Dockmere::Level::LevelObjectPersistenceId> AreaId() const override { return nullptr; }
    float GetAssistantUpgradeValue(Configs::DepartureAreaUpgradeKind) const override { return 1; }
    std::vector<ProductIdPtr> GetConditionProducts() const override {
        std::vector<ProductIdPtr> ids;
        for (const auto& [id, condition] : Conditions) ids.push_back(id);
        return ids;
    }
    std::optional<AssistantCondition> FindCondition(const ProductIdPtr& id) const override {
        for (const auto& [known, condition] : Conditions)
            if (SameProduct(known, id)) return condition;
        return std::nullopt;
    }
    // These tests stop at the choice of an order, so no loading place is ever needed.
    LooseQueue* ProductLoadingQueue() const override { return nullptr; }
    std::vector<std::pair<ProductIdPtr, AssistantCondition>> Conditions;
};

class TestLevel : public IAssistantLevel {
public:
    // Returns each matching supply in the order it was added, those with amount 0 included.
    // Choosing among them is left to the code under test.
    std::vector<AssistantSupply> GetSuppliesOf(const ProductIdPtr& id) const override {
        std::vector<AssistantSupply> found;
        for (const auto& supply : Supplies)
            if (SameProduct(supply.Product, id)) found.push_back(supply);
        return found;
    }
    void RecycleIfPossible(const ProductIdPtr&, int amount) override { Recycled += amount; }
    Observable<std::vector<Handle<GameObject>>> OnUnlockTargetsAsObservable() const override { return Unlocks; }
    std::vector<AssistantSupply> Supplies;
    // Stands in for the game's unlock events: a test calls OnNext and the service receives the
    // list at once, within that call.
    Subject<std::vector<Handle<GameObject>>> Unlocks;
    int Recycled = 0;
};

class AssistantOrdersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        area = &engine.CreateObject("Area").AddComponent<TestWorkplace>();
    }
    // The blackboard gets a level and an area but no generator, so there are no fellow assistants
    // and only its own order can influence the choice.
    CarryAssistantBlackboard& Assistant(const std::string& name) {
        auto& blackboard = engine.CreateObject(name).AddComponent<CarryAssistantBlackboard>();
        blackboard.Level = level;
        blackboard.DepartureAreaTarget = Handle<IAssistantWorkplace>(static_cast<IAssistantWorkplace*>(area));
        return blackboard;
    }
    // The amount lives in the supply record alone; the queue itself has no goods or places. The
    // returned reference lets a test compare which queue was chosen.
    LooseQueue& Sender(const ProductIdPtr& product, int amount) {
        auto& queue = engine.CreateObject("Sender").AddComponent<LooseQueue>();
        level->Supplies.push_back({product, amount, Handle<LooseQueue>(queue)});
        return queue;
    }

    Engine engine;
    std::shared_ptr<TestLevel> level = std::make_shared<TestLevel>();
    TestWorkplace* area = nullptr;
    ProductIdPtr a = Product("A", 1);
    ProductIdPtr b = Product("B", 2);
    ProductIdPtr c = Product("C", 3);
};

TEST_F(AssistantOrdersTest, TheProductLackingMostWinsAndTheLaterOneWinsATie) {
    struct Case {
        const char* Name;
        std::vector<std::pair<int, int>> Conditions; // (current, target) of A, B, C
        std::optional<int> Chosen;                   // index of the product, none: no order
        int Amount;
    };
    // Lacking is target minus current. In the first row A lacks 5, B 3 and C 0, so A wins with
    // amount 5. In the second A and B both lack 3 and B, the later, wins. In the third A lacks 0,
    // B is 4 over and C lacks 1, so C wins with amount 1.
    const std::vector<Case> cases = {
        {"most lacking", {{0, 5}, {0, 3}, {2, 2}}, 0, 5},
        {"tie goes to the later", {{0, 3}, {0, 3}, {3, 3}}, 1, 3},
        {"met and over-met are no candidates", {{5, 5}, {7, 3}, {1, 2}}, 2, 1},
        {"nothing lacking", {{5, 5}, {3, 3}, {2, 2}}, std::nullopt, 0},
    };
    const std::vector<ProductIdPtr> products = {a, b, c};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Area and level are shared by all rows. Without clearing, the supplies of earlier rows
        // would stay in front and the index used at the end of the loop would point to an old
        // queue.
        level->Supplies.clear();
        area->Conditions.clear();
        for (std::size_t i = 0; i < products.size(); ++i) {
            area->Conditions.push_back({products[i], {test.Conditions[i].first, test.Conditions[i].second}});
            // One sender per product, in the same order as products, so an index into one list is
            // valid for the other. Equal amounts keep the sender from affecting the result.
            Sender(products[i], 1);
        }
        // A new blackboard for each row, because an order left from the row before would make its
        // product one to avoid.
        CarryAssistantBlackboard& assistant = Assistant("Assistant");
        EXPECT_EQ(CarryAssistantOrders::FillProductOrder(assistant), test.Chosen.has_value());
        if (!test.Chosen) {
            // A refused fill must leave no order behind, so the return value and the order agree.
            EXPECT_FALSE(assistant.Order);
            continue;
        }
        ASSERT_TRUE(assistant.Order);
        EXPECT_TRUE(SameProduct(assistant.Order->Id, products[static_cast<std::size_t>(*test.Chosen)]));
        EXPECT_EQ(assistant.Order->Amount, test.Amount);
        EXPECT_EQ(assistant.Queue.Get(), level->Supplies[static_cast<std::size_t>(*test.Chosen)].Queue.Get());
    }
}

TEST_F(AssistantOrdersTest, TheSenderHoldingMostIsChosenTheLaterOnOnATieAndNoSenderMeansNoOrder) {
    area->Conditions = {{a, {0, 4}}};
    CarryAssistantBlackboard& assistant = Assistant("Assistant");
    // A lacks 4, yet a lack alone is not enough: an order also needs a queue to fetch from.
    EXPECT_FALSE(CarryAssistantOrders::FillProductOrder(assistant)) << "no sender of A in play yet";
    EXPECT_FALSE(assistant.Order);
    // Amounts 2, 4, 4: the first 4 beats the 2 and the second 4 replaces its equal, so the last
    // queue is expected. The smaller one shows that amount counts at all.
    Sender(a, 2);
    LooseQueue& first = Sender(a, 4);
    LooseQueue& second = Sender(a, 4);
    ASSERT_TRUE(CarryAssistantOrders::FillProductOrder(assistant));
    EXPECT_NE(assistant.Queue.Get(), &first);
    EXPECT_EQ(assistant.Queue.Get(), &second);
}

TEST_F(AssistantOrdersTest, AProductAFellowAssistantFetchesIsAvoidedUntilEveryCandidateIsTaken) {
    // Fellow assistants are those of the same generator; a stand-in list is
    // enough: the choice reads the orders of the blackboards it is given.
    area->Conditions = {{a, {0, 5}}, {b, {0, 3}}};
    Sender(a, 1);
    Sender(b, 1);
    CarryAssistantBlackboard& first = Assistant("First");
    // A lacks 5 and B lacks 3, and no order exists yet, so A is taken by lack alone.
    ASSERT_TRUE(CarryAssistantOrders::FillProductOrder(first));
    EXPECT_TRUE(SameProduct(first.Order->Id, a));
    // Without a generator only its own order counts: asked again, the
    // assistant that already fetches A moves on to B.
    ASSERT_TRUE(CarryAssistantOrders::FillProductOrder(first));
    EXPECT_TRUE(SameProduct(first.Order->Id, b));
    ASSERT_TRUE(CarryAssistantOrders::FillProductOrder(first));
    EXPECT_TRUE(SameProduct(first.Order->Id, a)) << "every candidate ordered: falls back to all";
}

TEST_F(AssistantOrdersTest, AProductNoSenderOffersGivesWayToALackingProductOneDoes) {
    // B lacks most, but only the player can bring it (no sender in play):
    // the assistant fetches A rather than waiting for B.
    area->Conditions = {{a, {0, 2}}, {b, {0, 5}}};
    // A supply of 0 still counts as a sender in play, so the assistant may go and wait there. The
    // order's amount comes from what the flight lacks, here 2, and not from what the sender holds.
    LooseQueue& senderOfA = Sender(a, 0);
    CarryAssistantBlackboard& assistant = Assistant("Assistant");
    ASSERT_TRUE(CarryAssistantOrders::FillProductOrder(assistant));
    EXPECT_TRUE(SameProduct(assistant.Order->Id, a));
    EXPECT_EQ(assistant.Order->Amount, 2);
    EXPECT_EQ(assistant.Queue.Get(), &senderOfA);
    // Once a sender of B is in play, B lacking most wins again.
    Sender(b, 1);
    // Without this reset the assistant's own order for A would be avoided, and B would win for
    // that reason instead of for lacking 5 against 2.
    assistant.Order.reset();
    ASSERT_TRUE(CarryAssistantOrders::FillProductOrder(assistant));
    EXPECT_TRUE(SameProduct(assistant.Order->Id, b));
}

// A generator kind that only counts what the service asks of it.
class CountingGenerator : public ComponentBase<CountingGenerator, AssistantGenerator> {
public:
    // Counts instead of flags, so that a second initialisation or run of the same generator shows
    // up.
    int Inits = 0;
    int Runs = 0;

protected:
    void OnInit() override { ++Inits; }
    void OnRun() override { ++Runs; }
};

TEST_F(AssistantOrdersTest, TheServiceTakesActiveGeneratorsOnceAtInitAndOnUnlocksNeverTwice) {
    // Four cases: an active generator under the root, an inactive one under the root, an inactive
    // one outside it, and an object with no generator. Only the first can be found at Init; the
    // second and third depend on a later unlock.
    GameObject& root = engine.CreateObject("Generators");
    auto& gate = engine.CreateObject("Gate", &root).AddComponent<CountingGenerator>();
    GameObject& hidden = engine.CreateObject("Hidden", &root);
    auto& carry = hidden.AddComponent<CountingGenerator>();
    hidden.SetActive(false);
    GameObject& elsewhere = engine.CreateObject("Elsewhere");
    auto& later = elsewhere.AddComponent<CountingGenerator>();
    elsewhere.SetActive(false);
    GameObject& plain = engine.CreateObject("Plain");

    AssistantGeneratorService service({{Handle<GameObject>(root)}, {}}, nullptr, level, {});
    service.Init();
    EXPECT_EQ(service.Generators().size(), 1u) << "only the active one";
    EXPECT_EQ(gate.Inits, 1);
    EXPECT_EQ(carry.Inits, 0);
    // Init only initialises; the generators found by it start with this separate call, whereas
    // those added later by an unlock are started by the unlock itself.
    service.Run();
    EXPECT_EQ(gate.Runs, 1);

    // An unlock naming a generator that is still hidden adds nothing.
    level->Unlocks.OnNext({Handle<GameObject>(elsewhere), Handle<GameObject>(plain)});
    // Neither target joins: the first is still inactive and the second carries no generator. Being
    // named while hidden does not count later either, so it has to be named again once shown.
    EXPECT_EQ(later.Inits, 0);
    EXPECT_EQ(service.Generators().size(), 1u);

    // Once shown, an unlock adds it, initialises and runs it at once; the
    // gate generator named again by another unlock is not hired twice.
    elsewhere.SetActive(true);
    // Showing an object does not add its generator by itself. This one is missing from the next
    // unlock and joins only with the one after it.
    hidden.SetActive(true);
    level->Unlocks.OnNext({Handle<GameObject>(elsewhere), Handle<GameObject>(gate.GetGameObject())});
    level->Unlocks.OnNext({Handle<GameObject>(elsewhere), Handle<GameObject>(hidden)});
    // Named by both unlocks since it was shown, yet initialised and run once, so the service
    // recognises generators it already holds.
    EXPECT_EQ(later.Inits, 1);
    EXPECT_EQ(later.Runs, 1);
    EXPECT_EQ(gate.Inits, 1);
    EXPECT_EQ(gate.Runs, 1);
    EXPECT_EQ(carry.Inits, 1) << "a generator shown after Init joins through the unlock that reveals it";
    // The gate from Init, one from the first of the two unlocks and one from the second; the
    // repeated names add nothing.
    EXPECT_EQ(service.Generators().size(), 3u);
}

} // namespace

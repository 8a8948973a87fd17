// Item stacks in the shipped game: every product id has one item model in
// the gameplay scene's product pools and a name and icon in the product
// lists; a pile placed in the gameplay scene the way the level places its
// stations (a copy of a template, injected from the scene's container) takes
// each product's item from those pools and its slots from the scene's slot
// pool, gives both back when the units leave, and its compactor closes a
// hole left below the top.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "shell/products/CommonProductsData.hpp"
#include "shell/products/ProductTemplatePoolBehaviour.hpp"
#include "shell/products/ProductsData.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/stacking/BoxItemsStackShape.hpp"
#include "world/stacking/ItemStackCompactor.hpp"
#include "world/stacking/ItemStackFlyPushAnimation.hpp"
#include "world/stacking/ItemsStackSlotsPool.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::ItemsStacking;
using Brackwell::Dockmere::Products::CommonProductsData;
using Brackwell::Dockmere::Products::ProductPersistenceId;
using Brackwell::Dockmere::Products::ProductsData;
using Brackwell::Dockmere::Products::ProductTemplatePoolBehaviour;
using Brackwell::Dockmere::Testing::GameDriver;

// Each product id with the template of the item that shows it.
const std::map<std::string, std::string> ModelOf = {
    {"Money", "Money"}, {"Luggage", "Suitcase"}, {"BoardingPass", "BoardingPass"}, {"Cargo", "Crate"}, {"Fish", "Fish"}, {"Sushi", "Sushi"},
    {"Animal", "AnimalCarrier"}, {"FishCrate", "FishCrate"},
};

// One slot per layer, half a unit high.
constexpr float LayerHeight = 0.5f;

// The fixture boots the game and keeps hold of the Gameplay scene, its container, the product
// pool's object and the slot pool. PlacePile builds a one-column pile, optionally with a
// compactor, and returns the stack of the copy placed under the harbour. One test compares the
// content's ids with the pool's bindings and the product lists; the other two push and pop units
// and follow the items and slots by pointer, count and position. ModelOf is the table of expected
// item names that they share.
class ProductsStackGameTest : public ::testing::Test {
protected:
    GameDriver Driver;
    Scene* Gameplay = nullptr;
    std::shared_ptr<Container> Scope;
    // Items not in use are children of this object, so comparing an item's parent with it tells
    // whether the item went back.
    GameObject* PoolObject = nullptr;
    ItemsStackSlotsPool* Slots = nullptr;

    void SetUp() override {
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
        Gameplay = Driver.Engine().FindScene("Gameplay");
        ASSERT_NE(Gameplay, nullptr);
        Scope = Driver.Session().Context().SceneContainer(*Gameplay);
        ASSERT_NE(Scope, nullptr);
        PoolObject = Gameplay->FindRoot("ProductPool");
        ASSERT_NE(PoolObject, nullptr);
        GameObject* slots = Gameplay->FindRoot("ItemsStackSlotsPool");
        ASSERT_NE(slots, nullptr);
        Slots = slots->GetComponent<ItemsStackSlotsPool>();
        ASSERT_NE(Slots, nullptr);
    }
    // Drops the fixture's share of the container as soon as the test body ends, while the driver
    // is still up.
    void TearDown() override { Scope.reset(); }

    std::shared_ptr<const ProductPersistenceId> Product(const std::string& name) const {
        return Driver.IdAsset<ProductPersistenceId>(name);
    }

    // A pile on the quay, copied from a template built here as a station's
    // would be read from content; the copy is injected by the scene.
    ProductsStack& PlacePile(bool withCompactor) {
        // Built as a template so that the components' fields are all set before the live copy
        // exists.
        GameObject& pile = Driver.Engine().CreateTemplate("TestPile");
        GameObject& units = Driver.Engine().CreateObject("Units", &pile);
        auto& shape = pile.AddComponent<BoxItemsStackShape>();
        // One column of cells half a unit high, so unit i is centred at 0.5 * (i + 0.5): 0.25,
        // 0.75, 1.25 and so on above the pile's origin.
        shape.SetLayout({1, 1}, {1, LayerHeight, 1}, {0, 0, 0});
        auto& fly = pile.AddComponent<ItemStackFlyPushAnimation>();
        auto& stack = pile.AddComponent<ProductsStack>();
        // This handle and those below point at parts of the template; the test of the pools checks
        // that the slots of the copy hang under the copy's own Units.
        SetField(stack, "Shape", Handle<ItemsStackShape>(&shape));
        SetField(stack, "UnitsParent", Handle<GameObject>(&units));
        SetField(stack, "PushAnimation", Handle<ItemStackPushAnimation>(&fly));
        SetField(stack, "SingleCompactionDuration", 0.1f);
        if (withCompactor) {
            auto& compactor = pile.AddComponent<ItemStackCompactor>();
            SetField(compactor, "Stack", Handle<ItemsStackBase>(&stack));
            SetField(compactor, "CompactionDelay", 0.2f);
        }
        pile.GetTransform().SetPosition({3, 0, -5});
        GameObject* harbour = Gameplay->FindRoot("Harbour");
        // Throws because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        if (!harbour) throw KeyNotFound("Harbour");
        GameObject& copy = Driver.Engine().Instantiate(pile, harbour);
        // The stack of the copy, not the template's: only the copy is in the scene.
        return *copy.GetComponent<ProductsStack>();
    }

    // Returns the item of the first unit of that product, or null if there is none. The tests push
    // each product at most once at a time, so the first is the only one.
    GameObject* ItemOf(const ProductsStack& stack, const std::string& product) const {
        for (const auto& unit : stack.Units()) {
            if (unit.Key->Name() == product) return unit.Item.Get();
        }
        return nullptr;
    }
};

TEST_F(ProductsStackGameTest, EveryProductIdHasOneItemModelAndItsNameAndIcon) {
    auto products = Scope->Resolve<ProductsData>();
    auto currencies = Scope->Resolve<CommonProductsData>();
    const auto& bindings = PoolObject->GetComponent<ProductTemplatePoolBehaviour>()->Bindings();

    std::set<std::string> ids;
    for (const auto& id : Driver.Session().Context().Content().Ids().OfKind("ProductPersistenceId")) {
        ids.insert(id->Name());
    }
    std::set<std::string> expected;
    for (const auto& [id, model] : ModelOf) expected.insert(id);
    // Comparing whole sets fails both ways: for an id the table does not know and for a table
    // entry without an id.
    EXPECT_EQ(ids, expected) << "every product id is checked here, with the model that shows it";

    std::set<std::string> models;
    for (const std::string& name : ids) {
        // Adds the product's name to failures inside the loop, which would otherwise not say which
        // id they concern.
        SCOPED_TRACE(name);
        auto id = Product(name);
        ASSERT_NE(id, nullptr);
        int bound = 0;
        for (const auto& binding : bindings) {
            // Bindings without a key are passed over here but still count in the size check after
            // the loop.
            if (!binding.Key || !binding.Key->Equals(id.get())) continue;
            ++bound;
            ASSERT_NE(binding.Template.Get(), nullptr);
            EXPECT_EQ(binding.Template.Get()->Name(), ModelOf.at(name));
            models.insert(binding.Template.Get()->Name());
        }
        EXPECT_EQ(bound, 1) << "one template in the scene's product pool";
        // The currency list is asked first because its Get returns something that can be tested
        // for absence, while the goods list throws for an id it does not have.
        if (currencies->Get(*id)) {
            EXPECT_FALSE(currencies->Get(*id)->Icon().empty());
            EXPECT_THROW(products->Get(*id), ArgumentOutOfRange) << "a currency is not also a stackable good";
        } else {
            const auto& data = products->Get(*id);
            EXPECT_FALSE(data.ReadableName().empty());
            EXPECT_FALSE(data.Icon().empty());
        }
    }
    // Each id has been seen bound once, so with 8 ids a ninth binding, whether keyless or for an
    // unknown id, makes this 9 against 8.
    EXPECT_EQ(bindings.size(), ids.size()) << "no binding for an id that is not a product";
    // A set keeps one entry per name, so two products on the same template would give 7 models for
    // 8 ids.
    EXPECT_EQ(models.size(), ids.size()) << "no two products share a model";
}

TEST_F(ProductsStackGameTest, EachProductsItemComesFromTheScenesPoolsAndGoesBackWithItsSlot) {
    ProductsStack& stack = PlacePile(false);
    // The level's own piles may already have made slots, so the checks below use the growth from
    // here and not the total.
    const int slotsBefore = Slots->SlotsCreated();
    const std::vector<std::string> order = {"Luggage", "BoardingPass", "Cargo", "Fish", "Money"};
    for (const std::string& name : order) stack.Push({Product(name), true});
    ASSERT_EQ(stack.Count(), static_cast<int>(order.size()));
    EXPECT_EQ(Slots->SlotsCreated() - slotsBefore, static_cast<int>(order.size())) << "the slots are the scene pool's";
    // Time for the pushed items to reach their slots before their positions are compared.
    Driver.Session().RunFor(0.5);

    // Kept by product because a popped unit is no longer in the stack, so ItemOf could not find
    // its item later.
    std::map<std::string, GameObject*> items;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string& name = order[i];
        SCOPED_TRACE(name);
        GameObject* item = ItemOf(stack, name);
        ASSERT_NE(item, nullptr);
        items[name] = item;
        EXPECT_EQ(item->Name(), ModelOf.at(name)) << "the product's own model";
        EXPECT_TRUE(item->ActiveInHierarchy());
        ASSERT_NE(item->Parent(), nullptr);
        // The item's parent is its slot, and the slot's parent is the pile's units object.
        EXPECT_EQ(item->Parent()->Parent(), stack.GetGameObject().FindChild("Units")) << "in a slot of the pile";
        // The centre of layer i, turned from the pile's own space into the world's. Fish is pushed
        // fourth, so i is 3 and it belongs 0.5 * 3.5 = 1.75 up.
        const Vector3 slot = stack.GetGameObject().GetTransform().TransformPoint(
            {0, LayerHeight * (static_cast<float>(i) + 0.5f), 0});
        EXPECT_NEAR(glm::distance(item->GetTransform().Position(), slot), 0.0f, 1e-3f) << "the flight landed";
    }

    // Taken out in another order than pushed: each item goes back to its
    // product's pool, and the next push of that product reuses it.
    for (const std::string name : {"BoardingPass", "Money", "Luggage", "Fish", "Cargo"}) {
        SCOPED_TRACE(name);
        ItemPopResult result;
        // The first pop takes the second unit from the bottom, so this also covers taking units
        // from the middle of a pile that has no compactor.
        ASSERT_TRUE(stack.TryPop(Product(name), result));
        GameObject* item = items[name];
        EXPECT_EQ(item->Parent(), PoolObject) << "back in the scene's product pool";
        EXPECT_FALSE(item->ActiveSelf());
        EXPECT_EQ(stack.CountOf(Product(name)), 0);
    }
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_TRUE(stack.Slots().empty()) << "the last pop gives back every slot";
    // Covers the whole pool, not just this pile's five: no other pile in the scene may be holding
    // a slot at this point.
    EXPECT_EQ(Slots->FreeCount(), Slots->SlotsCreated()) << "every slot is free in the scene's slot pool";

    stack.Push({Product("Fish"), false});
    // The same pointer as before shows that the pool handed its item out again instead of making
    // another.
    EXPECT_EQ(ItemOf(stack, "Fish"), items["Fish"]) << "the pooled item is reused";
    // Still five more than at the start, so the sixth push made no new slot.
    EXPECT_EQ(Slots->SlotsCreated() - slotsBefore, static_cast<int>(order.size())) << "and a pooled slot";
}

TEST_F(ProductsStackGameTest, TheCompactorClosesAHoleLeftBelowTheTop) {
    ProductsStack& stack = PlacePile(true);
    Driver.Session().RunFrames(1);  // the compactor starts watching
    for (const char* name : {"Luggage", "BoardingPass", "Fish"}) stack.Push({Product(name), false});
    ItemPopResult result;
    ASSERT_TRUE(stack.TryPop(Product("BoardingPass"), result));
    // Two units but three slots: the middle one is empty and Fish still sits in the third layer.
    EXPECT_EQ(stack.Slots().size(), 3u) << "the hole stays until the compaction";

    // Both conditions are needed. Before the compaction delay has passed none is running, yet
    // there are three slots; and the count alone would not show that the move has finished. Delay
    // and one move are set to 0.2 s and 0.1 s, well within the limit.
    ASSERT_TRUE(Driver.WaitUntil([&] { return stack.Slots().size() == 2 && !stack.IsCompactionRunning(); }, 2.0,
                                 "the compaction closing the hole"));
    GameObject* fish = ItemOf(stack, "Fish");
    ASSERT_NE(fish, nullptr);
    // The centre of the second layer, 0.5 * 1.5 = 0.75 up; Fish was pushed into the third, at
    // 1.25.
    const Vector3 second = stack.GetGameObject().GetTransform().TransformPoint({0, LayerHeight * 1.5f, 0});
    EXPECT_NEAR(glm::distance(fish->GetTransform().Position(), second), 0.0f, 1e-3f) << "the fish moved down one";
    // The top position has to follow the pile down, otherwise it would still point at the third
    // layer.
    EXPECT_NEAR(glm::distance(stack.GetTopPosition(), second), 0.0f, 1e-3f);
    EXPECT_EQ(stack.GetItems().size(), 2u);
    EXPECT_TRUE(ItemOf(stack, "Luggage")->ActiveInHierarchy()) << "the unit below stays";
}

} // namespace

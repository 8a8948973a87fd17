// The stacks' content forms and their injection: a products stack template
// read from a file with its shape and animation beside it, and a stack
// injected with the keyed pools and the slot pool as the gameplay scene's
// installers bind them.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/FieldAssigner.hpp"
#include "platform/di/Container.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/TemplateLibrary.hpp"
#include "shell/pools/SceneKeyedObjectPoolsStorage.hpp"
#include "tests/world/stacking/StackFixture.hpp"
#include "world/stacking/ItemsStackCapacity.hpp"
#include "world/stacking/ProductsStack.hpp"
#include "world/stacking/StackingInstaller.hpp"

namespace StackTests {
namespace {

// Covers how stacks get their parts in real use: from template files, from a container's bindings,
// and from the shipped product models. The helper here writes a template with a box shape, a fly
// animation, a products stack and a capacity on one object and a child for the units, and leaves
// the stack's own fields to the caller. Tests can thus give good, bad or incomplete references
// while the rest stays the same. Templates are declared first and read second, and only then found
// and instantiated or pushed.
nlohmann::json Pile(nlohmann::json stackFields) {
    return {{"components",
             {{{"type", "BoxItemsStackShape"},
               {"fields", {{"SlotCountPerRow", {{"X", 2}, {"Y", 1}}}, {"RowBounds", {2, 0.5, 1}}}}},
              {{"type", "ItemStackFlyPushAnimation"}, {"fields", {{"RaiseHeight", 2}, {"XzEase", "InQuad"}}}},
              {{"type", "ProductsStack"}, {"fields", std::move(stackFields)}},
              {{"type", "ItemsStackCapacity"}, {"fields", {{"Capacity", 7}}}}}},
            {"children", {{{"name", "Units"}}}}};
}

TEST_F(StackFixture, AProductsStackReadsItsPartsFromAFile) {
    TemplateLibrary templates{engine};
    // A reference is a path from the template's root: Pile is the object that holds the
    // components, and Pile/Units is its child.
    templates.Declare("Pile", "templates/Pile.json",
                      Pile({{"Shape", {{"ref", "Pile"}}},
                            {"UnitsParent", {{"ref", "Pile/Units"}}},
                            {"PushAnimation", {{"ref", "Pile"}}},
                            {"SingleCompactionEase", "Linear"}}));
    templates.ReadDeclared();
    GameObject& copy = engine.Instantiate(*templates.Find("Pile").Get());
    auto* stack = copy.GetComponent<ProductsStack>();
    ASSERT_NE(stack, nullptr);
    // The stack is empty, so its top position is that of its units' parent, and the check reads
    // through the UnitsParent reference.
    ExpectNear(stack->GetTopPosition(), copy.GetTransform().Position(), "the copy's own units parent");
    // The file sets 2, so the value has come from there through the template into the copy.
    EXPECT_FLOAT_EQ(copy.GetComponent<ItemStackFlyPushAnimation>()->RaiseHeight(), 2.0f);
    ASSERT_NE(copy.GetComponent<ItemsStackCapacity>(), nullptr);
    EXPECT_EQ(copy.GetComponent<ItemsStackCapacity>()->Capacity(), 7) << "the capacity number a scene sets is kept";
}

TEST_F(StackFixture, ABadEaseOrAMissingPartNamesTheField) {
    // The first case has its three references and only a bad ease name; the second leaves out the
    // push animation. The error must name the component as well as the field.
    const std::pair<nlohmann::json, std::string> cases[] = {
        {{{"Shape", {{"ref", "Pile"}}}, {"UnitsParent", {{"ref", "Pile/Units"}}}, {"PushAnimation", {{"ref", "Pile"}}},
          {"SingleCompactionEase", "Wobbly"}},
         "ProductsStack.SingleCompactionEase"},
        {{{"Shape", {{"ref", "Pile"}}}, {"UnitsParent", {{"ref", "Pile/Units"}}}}, "ProductsStack.PushAnimation"},
    };
    int n = 0;
    for (const auto& [fields, expected] : cases) {
        // The cases share one engine, so each gets a library and a template name of its own, Pile0
        // and then Pile1.
        TemplateLibrary templates{engine};
        // This text stays if nothing is thrown, and the search below then fails, so a missing
        // error does not pass unseen.
        std::string message = "no error";
        try {
            templates.Declare("Pile" + std::to_string(n++), "templates/Pile.json", Pile(fields));
            templates.ReadDeclared();
        } catch (const ContentError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(expected), std::string::npos) << message;
    }
}

TEST_F(StackFixture, AStackIsInjectedWithTheKeyedPoolsAndTheSlotPoolAsTheSceneBindsThem) {
    auto container = Container::CreateRoot();
    container->Build();
    auto& installer = engine.CreateObject("Installers").AddComponent<StackingInstaller>();
    // The pool field has not been set yet. The same installer is used again below, so the refused
    // call must leave it fit for use.
    EXPECT_THROW(installer.InstallBindings(*container), ArgumentNull);
    SetField(installer, "SlotsPool", Handle<ItemsStackSlotsPool>(slots));

    // The keyed pools as the products installer binds them: a view of the
    // pool object, to the pools' interface.
    using Pools = Brackwell::Utils::Pools::IKeyedObjectPoolsStorage<std::string>;
    using ScenePools = Brackwell::Utils::Pools::SceneKeyedObjectPoolsStorage<std::string>;
    auto bindPools = [&](Container& scope) {
        scope.Bind<ScenePools>().To<Pools>().FromInstance(std::make_shared<ScenePools>(Handle<Pools>(pool))).AsSingle();
    };
    // The root holds none of the stacking bindings. Each child scope therefore has only what is
    // bound into it, which is what lets the second scope below lack the slot pool.
    auto scope = container->CreateChild();
    bindPools(*scope);
    installer.InstallBindings(*scope);
    scope->Build();
    EXPECT_EQ(scope->Resolve<Handle<ItemsStackSlotsPool>>()->Get(), slots);

    auto& injected = engine.CreateObject("Pile").AddComponent<NameStack>();
    SetField(injected, "Shape", Handle<ItemsStackShape>(shape));
    SetField(injected, "UnitsParent", Handle<GameObject>(units));
    SetField(injected, "PushAnimation", Handle<ItemStackPushAnimation>(stub));
    // Injection takes the place of the direct Construct call in the fixture's set-up, and it has
    // to come before the first push.
    scope->Inject(injected);
    // No slot has been returned to the pool so far, so the push has to create one and the counter
    // shows which pool it came from.
    const int created = slots->SlotsCreated();
    injected.Push({"B", false});
    GameObject* item = injected.Units().back().Item.Get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(slots->SlotsCreated(), created + 1) << "its slot is the scene pool's";
    ItemPopResult result;
    ASSERT_TRUE(injected.TryPop("B", result));
    // The pointer is still good after the pop because the item is parked under the pool object and
    // not destroyed.
    EXPECT_EQ(item->Parent(), &pool->GetGameObject()) << "its item went back to the scene's pool";

    // Without the slot pool's installer the injection names what is missing.
    auto bare = container->CreateChild();
    bindPools(*bare);
    bare->Build();
    auto& orphan = engine.CreateObject("Orphan").AddComponent<NameStack>();
    std::string message = "no error";
    try {
        bare->Inject(orphan);
    } catch (const KeyNotFound& e) {
        message = e.what();
    }
    // The keyed pools are bound in this scope too, so the slot pool's type is the one the message
    // has to name.
    EXPECT_NE(message.find("ItemsStackSlotsPool"), std::string::npos) << message;
}

TEST_F(StackFixture, EveryShippedProductModelStacksAndIsDrawnFromPrimitives) {
    TemplateLibrary templates{engine};
    // The path starts from the source folder fixed at build time, so the real content is found
    // whatever the working directory is.
    const std::filesystem::path content = std::filesystem::path(DOCKMERE_SOURCE_DIR) / "content";
    templates.DeclareFolder(content / "templates" / "products", "templates/products");
    templates.ReadDeclared();
    const char* names[] = {"Suitcase", "BoardingPass", "Crate", "Fish", "Money"};
    std::vector<Brackwell::Utils::Pools::TemplateBinding<std::string>> bindings;
    for (const char* name : names) {
        TemplateRef ref = templates.Find(name);
        ASSERT_NE(ref.Get(), nullptr) << name;
        bindings.push_back({name, ref});
    }
    // Replaces the fixture's bindings for A, B and C, and does so before anything has been pushed.
    SetField(*pool, "Bindings", std::move(bindings));
    for (const char* name : names) {
        stack->Push({name, false});
        // The newest unit is the last in the list, so this is the item just pushed.
        GameObject* item = stack->Units().back().Item.Get();
        EXPECT_NE(item->GetComponentInChildren<ShapeRenderer>(), nullptr) << name << " has a visible shape";
    }
    EXPECT_EQ(stack->Count(), 5);
}

} // namespace
} // namespace StackTests

// A service counter on a small scene: luggage and animal intakes, a pile of
// boarding passes to hand out, a queue, the player's service-duration levels
// in memory, and passengers carrying whatever a test gives them.
#pragma once

#include <memory>
#include <vector>

#include "foundation/persistence/IPersistenceService.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "level/exchangers/ExchangerReceiveModule.hpp"
#include "level/exchangers/ProductExchanger.hpp"
#include "level/exchangers/ProductExchangerView.hpp"
#include "level/level/LevelObjectPersistenceIdProvider.hpp"
#include "level/queues/CharacterQueue.hpp"
#include "level/stations/ProductPersistentComponentProviderBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/spline/Spline.hpp"
#include "platform/text/Guid.hpp"
#include "shell/pools/SceneKeyedObjectPoolsStorage.hpp"
#include "shell/products/ProductPersistenceIdProvider.hpp"
#include "shell/products/ProductTemplatePoolBehaviour.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "shell/settings/GameplayUpgradesConfig.hpp"
#include "tests/world/CharacterDoubles.hpp"
#include "world/characters/Character.hpp"
#include "world/stacking/BoxItemsStackShape.hpp"
#include "world/stacking/ItemStackPushStubAnimation.hpp"
#include "world/stacking/ItemsStackSlotsPool.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace ExchangerTests {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using ProductId = std::shared_ptr<const Products::ProductPersistenceId>;
using Brackwell::Utils::Persistence::PersistenceId;
using Brackwell::Utils::Persistence::PersistentObject;

// Saved objects in memory, found by GUID.
class MemoryPersistence : public Brackwell::Utils::Persistence::IPersistenceService {
public:
    // Walks the objects in creation order and returns the first match. A null id matches nothing,
    // and a miss also clears obj, so a caller never keeps a stale pointer from an earlier lookup.
    bool TryGet(const std::shared_ptr<const PersistenceId>& id, std::shared_ptr<PersistentObject>& obj) const override {
        for (const auto& candidate : Objects) {
            if (id && id->Equals(candidate->Id().get())) {
                obj = candidate;
                return true;
            }
        }
        obj = nullptr;
        return false;
    }
    // Adds an object without looking for an existing one. A second Create for the same id would
    // add an entry that TryGet never reaches, so callers try TryGet first.
    std::shared_ptr<PersistentObject> Create(const std::shared_ptr<const PersistenceId>& id) override {
        Objects.push_back(std::make_shared<PersistentObject>(id));
        return Objects.back();
    }
    std::vector<std::shared_ptr<PersistentObject>> Objects;
};

// A count kept in memory, one per provider.
class CountInMemory : public ComponentBase<CountInMemory, Level::ProductPersistentComponentProviderBase> {
public:
    // Hands out the same component on each call, so a change made through one caller is seen by
    // the others.
    std::shared_ptr<Persistence::ProductPersistentComponent> Get() override { return Count; }
    std::shared_ptr<Persistence::ProductPersistentComponent> Count = std::make_shared<Persistence::ProductPersistentComponent>();
};

// The GUID text must parse, because the result is dereferenced at once.
inline ProductId MakeProduct(const char* name, const char* guid) {
    return Products::ProductPersistenceId::Create(name, *Guid::TryParse(guid));
}

// The constructor leaves the counter wired and active but not initialised. A test can therefore
// put saved data into persistence first and call InitCounter afterwards.
class ExchangerRig {
public:
    // Thirty frames a second: a service of 4 s takes 120 steps.
    static constexpr double Dt = 1.0 / 30;

    // The order counts. The pool and the slots must exist before BuildCounter, since MakeStack
    // hands both to each stack it makes, and the level and duration table are in place before the
    // exchanger receives them.
    ExchangerRig() {
        engine.RegisterScene("Main", [](Scene&) {});
        engine.LoadStartupScene();
        pool = &engine.CreateObject("ProductPool").AddComponent<Products::ProductTemplatePoolBehaviour>();
        std::vector<Brackwell::Utils::Pools::TemplateBinding<Products::ProductPersistenceIdRef>> bindings;
        // Each template is named after its product. A product that is not bound here has no
        // template in this pool, so a new product for a test needs an entry as well.
        for (const ProductId& id : {luggage, animal, pass}) bindings.push_back({id, TemplateRef(id->Name(), engine.CreateTemplate(id->Name()))});
        SetField(*pool, "Bindings", std::move(bindings));
        slots = &engine.CreateObject("Slots").AddComponent<ItemsStacking::ItemsStackSlotsPool>();
        levels->Set(Configs::GameplayUpgradeKind::ExchangeServiceDuration, 0);
        // The index is the service level: level 0 takes 4 s, level 1 takes 2 s, and levels 2 and 3
        // hold zero and a negative time for the instant cases.
        SetDurations({4.0f, 2.0f, 0.0f, -1.0f});
        BuildCounter();
    }

    // The service-duration table, level 0 first.
    void SetDurations(std::vector<float> seconds) {
        std::vector<Configs::NumberUpgradeConfig> table;
        for (float s : seconds) table.emplace_back(s, 10);
        // The finished entries are assigned into the object behind upgrades, and the pointer
        // itself stays the same. Whoever shares that pointer sees the new table without being
        // constructed again.
        std::vector<Configs::GameplayUpgradesConfig::Entry> entries;
        entries.emplace_back(Configs::GameplayUpgradeKind::ExchangeServiceDuration, std::move(table));
        *upgrades = Configs::GameplayUpgradesConfig(std::move(entries));
    }
    // May be called while an exchange is running: the duration is read per frame, so the rest of
    // that service follows the new level.
    void SetServiceLevel(int level) { levels->Set(Configs::GameplayUpgradeKind::ExchangeServiceDuration, level); }

    // Shape, push animation and stack all go on the owner, while the units hang under a child
    // object. The parts must exist before the stack's handles are set, and Construct comes last.
    // Call it once per owner, because tests fetch the stack from its object by type.
    ItemsStacking::ProductsStack& MakeStack(GameObject& owner) {
        GameObject& units = engine.CreateObject("Units", &owner);
        auto& shape = owner.AddComponent<ItemsStacking::BoxItemsStackShape>();
        shape.SetLayout({1, 1}, {1, 1, 1}, {0, 0, 0});
        auto& stub = owner.AddComponent<ItemsStacking::ItemStackPushStubAnimation>();
        auto& stack = owner.AddComponent<ItemsStacking::ProductsStack>();
        SetField(stack, "Shape", Handle<ItemsStacking::ItemsStackShape>(shape));
        SetField(stack, "UnitsParent", Handle<GameObject>(units));
        SetField(stack, "PushAnimation", Handle<ItemsStacking::ItemStackPushAnimation>(stub));
        // Every stack gets its own storage wrapper, but the wrappers share one pool and one slots
        // pool, so products can pass from passenger to counter and back within the same supply.
        stack.Construct(std::make_shared<Brackwell::Utils::Pools::SceneKeyedObjectPoolsStorage<Products::ProductPersistenceIdRef>>(
                            Handle<ItemsStacking::ProductsStack::ItemsPool>(pool)),
                        Handle<ItemsStacking::ItemsStackSlotsPool>(slots));
        return stack;
    }

    // Changes the stack alone and leaves saved counts as they are; Stock is the call that moves
    // both. A count of zero pushes nothing.
    static void Push(ItemsStacking::ProductsStack& stack, const ProductId& id, int count) {
        for (int i = 0; i < count; ++i) stack.Push({id, false});
    }

    // Luggage is pushed before animals, so animals lie on top when both are present. The passenger
    // is not put into the queue; tests pass the returned reference straight to the exchanger.
    Gameplay::Characters::CharacterBase& MakePassenger(int luggageCount, int animalCount) {
        GameObject& object = engine.CreateObject("Passenger");
        object.GetTransform().SetPosition({0, 0, -3});
        auto& stack = MakeStack(object);
        auto& character = object.AddComponent<Gameplay::Characters::Character>();
        SetField(character, "ProductsStack", Handle<ItemsStacking::ProductsStack>(stack));
        Push(stack, luggage, luggageCount);
        Push(stack, animal, animalCount);
        return character;
    }

    // Stack, product id, count and module sit on one object, which is how a test gets from a
    // module to its pile. Each module has its own in-memory count, so luggage and animals are
    // counted apart and without going through persistence.
    Level::ExchangerReceiveModule& MakeModule(GameObject& parent, const ProductId& id, const char* name) {
        GameObject& object = engine.CreateObject(name, &parent);
        auto& stack = MakeStack(object);
        auto& product = object.AddComponent<Products::ProductPersistenceIdProvider>();
        product.SetId(id);
        auto& count = object.AddComponent<CountInMemory>();
        auto& module = object.AddComponent<Level::ExchangerReceiveModule>();
        SetField(module, "ProductsStack", Handle<ItemsStacking::ProductsStack>(stack));
        SetField(module, "ProductPersistenceIdProvider", Handle<Products::ProductPersistenceIdProvider>(product));
        SetField(module, "ProductPersistentComponentProvider", Handle<Level::ProductPersistentComponentProviderBase>(count));
        return module;
    }

    void BuildCounter() {
        counterObject = &engine.CreateObject("Counter");
        // Kept inactive while the parts are wired, so that nothing on the counter goes live before
        // its handles are set and Construct has run.
        counterObject->SetActive(false);
        // This id is also the key under which the counter's count of passes to hand out is saved.
        counterObject->AddComponent<Level::LevelObjectPersistenceIdProvider>(counterId);
        luggageModule = &MakeModule(*counterObject, luggage, "LuggageIntake");
        animalModule = &MakeModule(*counterObject, animal, "AnimalIntake");

        GameObject& pile = engine.CreateObject("Passes", counterObject);
        sending = &MakeStack(pile);
        auto& out = pile.AddComponent<Products::ProductPersistenceIdProvider>();
        out.SetId(pass);

        GameObject& line = engine.CreateObject("Queue", counterObject);
        auto& spline = line.AddComponent<Spline>();
        // The line runs 6 units from the counter along negative z. New passengers stand at z -3,
        // halfway along it.
        spline.SetPoints({Vector3(0.0f), Vector3(0, 0, -6)});
        queue = &line.AddComponent<Gameplay::Queues::CharacterQueue>();
        SetField(*queue, "Spline", Handle<Spline>(spline));
        SetField(*queue, "Capacity", 4);

        GameObject& viewObject = engine.CreateObject("View", counterObject);
        view = &viewObject.AddComponent<Level::ProductExchangerView>();
        SetField(*view, "CameraTargetingTransform", Handle<GameObject>(viewObject));

        exchanger = &counterObject->AddComponent<Level::ProductExchanger>();
        // The order of this list is the order in which a round visits the intakes: luggage first,
        // then animals.
        SetField(*exchanger, "ReceiveModules",
                 std::vector<Handle<Level::ExchangerReceiveModule>>{Handle<Level::ExchangerReceiveModule>(luggageModule),
                                                                    Handle<Level::ExchangerReceiveModule>(animalModule)});
        SetField(*exchanger, "SendingStack", Handle<ItemsStacking::ProductsStack>(sending));
        SetField(*exchanger, "SendingProductPersistenceIdProvider", Handle<Products::ProductPersistenceIdProvider>(out));
        SetField(*exchanger, "Queue", Handle<Gameplay::Queues::CharacterQueue>(queue));
        SetField(*exchanger, "View", Handle<Level::ProductExchangerView>(view));
        exchanger->Construct(persistence, levels, upgrades);
        // Has to stay the last step, after the fields and Construct.
        counterObject->SetActive(true);
    }

    // The level service's part: initialise with the balance data, then run.
    void InitCounter() {
        // The empty balance data is enough here, because the service durations reach the exchanger
        // through Construct.
        exchanger->Init(std::make_shared<Configs::ConfigsData>());
        exchanger->Run();
    }

    // Stocks the sending pile and its saved count together, as stations do.
    void Stock(int passes) {
        // Adds to the saved count instead of setting it, so stock already there is kept: with 2
        // saved, Stock(3) gives 5. A test that wants an exact amount clears the pile and zeroes
        // the count first.
        Push(*sending, pass, passes);
        exchanger->OutProducts()->SetValue(exchanger->OutProducts()->Value() + passes);
    }

    // Declared first and so destroyed last: the objects and components behind the raw pointers
    // below live in the engine.
    Engine engine;
    Products::ProductTemplatePoolBehaviour* pool = nullptr;
    ItemsStacking::ItemsStackSlotsPool* slots = nullptr;

    // The ids are member initialisers and are ready before the constructor body, which uses them
    // for the pool bindings and the intakes.
    ProductId luggage = MakeProduct("Luggage", "a1000000-1111-4222-8333-444455556661");
    ProductId animal = MakeProduct("Animal", "a1000000-1111-4222-8333-444455556662");
    ProductId pass = MakeProduct("BoardingPass", "a1000000-1111-4222-8333-444455556663");
    std::shared_ptr<const Level::LevelObjectPersistenceId> counterId =
        Level::LevelObjectPersistenceId::Create("CheckInCounter", *Guid::TryParse("b2000000-1111-4222-8333-444455556664"));

    // Shared with the exchanger, so a count that a test saves here before InitCounter is the one
    // the counter picks up.
    std::shared_ptr<MemoryPersistence> persistence = std::make_shared<MemoryPersistence>();
    std::shared_ptr<CharacterTests::MemoryLevels> levels = std::make_shared<CharacterTests::MemoryLevels>();
    std::shared_ptr<Configs::GameplayUpgradesConfig> upgrades = std::make_shared<Configs::GameplayUpgradesConfig>();

    // The pointers from here on are borrowed from the scene and filled by BuildCounter.
    GameObject* counterObject = nullptr;
    Level::ExchangerReceiveModule* luggageModule = nullptr;
    Level::ExchangerReceiveModule* animalModule = nullptr;
    ItemsStacking::ProductsStack* sending = nullptr;
    Gameplay::Queues::CharacterQueue* queue = nullptr;
    Level::ProductExchangerView* view = nullptr;
    Level::ProductExchanger* exchanger = nullptr;
};

} // namespace ExchangerTests

// The one scene every station test runs on: characters (the player and
// others) with their own hand-over intervals and stack capacities, zones
// they walk into and out of, the product item pools and slot pool, and the
// services stations are built with (wallet, save, message broker, analytics,
// the player service and a level service that lists the stations in play).
// Stations are built in code as a scene file would lay them out, then
// initialised and run as the level service would.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/level/ILevelService.hpp"
#include "level/level/LevelObjectPersistenceIdProvider.hpp"
#include "level/quests/QuestTargetCompleted.hpp"
#include "level/stations/AnyProductReceiverTick.hpp"
#include "level/stations/ConcreteProductReceiverTick.hpp"
#include "level/stations/ProductPersistentComponentProvider.hpp"
#include "level/stations/ProductReceiver.hpp"
#include "level/stations/ProductRecycleService.hpp"
#include "level/stations/ProductSender.hpp"
#include "level/stations/ProductThrowAwayReceiver.hpp"
#include "shell/settings/ProductReceiverConfigOnly.hpp"
#include "shell/settings/ProductThrowAwayReceiverConfig.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/rx/MessageBroker.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/text/Guid.hpp"
#include "shell/pools/SceneKeyedObjectPoolsStorage.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/products/ProductPersistenceIdProvider.hpp"
#include "shell/products/ProductTemplatePoolBehaviour.hpp"
#include "shell/settings/CharacterConfig.hpp"
#include "shell/settings/CharacterId.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "tests/level/LevelDoubles.hpp"
#include "world/characters/Character.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/characters/MoveSpeedProviderBase.hpp"
#include "world/characters/ProductReceivePermissionBase.hpp"
#include "world/player/IPlayerCharacterService.hpp"
#include "world/stacking/BoxItemsStackShape.hpp"
#include "world/stacking/ItemStackPushStubAnimation.hpp"
#include "world/stacking/ItemsStackSlotsPool.hpp"
#include "world/stacking/ProductsStack.hpp"
#include "world/triggers/CharacterTrigger.hpp"

namespace Brackwell::Dockmere::Level::Testing {

using Gameplay::Characters::CharacterBase;
using Gameplay::Characters::CharacterTypeId;
using Products::ProductPersistenceId;
using ProductRef = std::shared_ptr<const ProductPersistenceId>;

// Writes n into the last group, padded with zeros to 12 digits: 400 gives a last group of
// 000000000400. Equal numbers give equal guids, so ids meant to differ need different numbers. n
// must not be negative, because the minus sign would take the place of a digit and the result is
// dereferenced without a check.
inline Platform::Guid TestGuid(int n) {
    // A guid in this form has 36 characters, which with the closing zero fits in 40.
    char text[40];
    std::snprintf(text, sizeof text, "5a7a0000-0000-4000-8000-%012d", n);
    return *Platform::Guid::TryParse(text);
}

// Carries at most Capacity items of any product.
class CapacityPermission
    : public Platform::ComponentBase<CapacityPermission, Gameplay::Characters::ProductReceivePermissionBase> {
public:
    // The product is ignored and the whole stack counts: with a capacity of 3 the third item is
    // accepted at a count of 2 and a fourth is refused. With no stack behind the handle everything
    // is refused.
    bool CanReceiveProduct(const ProductRef&) const override {
        auto* stack = Stack.Get();
        return stack && stack->Count() < Capacity;
    }
    int GetStackCapacity() const override { return Capacity; }
    int Capacity = 10;
    // Has to be the stack the character itself carries on, otherwise the limit would be measured
    // on the wrong pile. MakeCharacter sets both to the same one.
    Platform::Handle<ItemsStacking::ProductsStack> Stack;
};

// Speed 0, so characters change position through Place and a test decides exactly when one enters
// or leaves a zone.
class StillSpeed : public Platform::ComponentBase<StillSpeed, Gameplay::Characters::MoveSpeedProviderBase> {
public:
    float GetMoveSpeed() const override { return 0; }
};

// A wallet held in memory, keyed by the text form of the product id. It starts empty, and a test
// that needs an amount puts a count into Amounts itself.
class MemoryWallet : public Products::ICommonProductStorage {
public:
    void Init() override {}
    // On a miss the out parameter is reset to null, so a caller does not keep a count from an
    // earlier lookup. An entry that holds null is reported as not found too.
    bool TryGet(const ProductPersistenceId& id, std::shared_ptr<Persistence::ProductPersistentComponent>& component) const override {
        auto it = Amounts.find(id.ToString());
        component = it == Amounts.end() ? nullptr : it->second;
        return component != nullptr;
    }
    // The counts come out in the order of the id text, because the map is sorted by key, and not
    // in the order they were added.
    std::vector<std::shared_ptr<Persistence::ProductPersistentComponent>> GetAll() const override {
        std::vector<std::shared_ptr<Persistence::ProductPersistentComponent>> all;
        for (const auto& [_, amount] : Amounts) all.push_back(amount);
        return all;
    }
    bool Has(const ProductPersistenceId& id) const override { return Amounts.count(id.ToString()) > 0; }
    std::map<std::string, std::shared_ptr<Persistence::ProductPersistentComponent>> Amounts;
};

// Knows one player, set through the Player field. The two play effects finish at once, so code
// awaiting them is not held up by an animation.
class PlayerService : public Gameplay::Player::IPlayerCharacterService {
public:
    // Null until MakePlayer has run.
    CharacterBase* Character() const override { return Player.Get(); }
    void Init() override {}
    void Run() override {}
    // Compares addresses, so a second character with the same type or name is not taken for the
    // player. Without a player this is false for everyone.
    bool IsPlayerCharacter(const CharacterBase& character) const override { return Player.Get() == &character; }
    Platform::Task<> PlayFlexAsync(Platform::CancellationToken) override { co_return; }
    Platform::Task<> PlaySpeedUpAsync(Platform::CancellationToken) override { co_return; }
    Platform::Handle<CharacterBase> Player;
};

// Lists the stations a test puts in play.
class ListLevelService : public ILevelService {
public:
    void Init() override {}
    void Run() override {}
    // Returns the list itself by reference, so stations started later show up in it, and growing
    // it may invalidate iterators a caller still holds.
    const std::vector<Platform::Handle<ILevelObjectBehaviour>>& GetAllRegistered() const override { return Registered; }
    Platform::Observable<Unlocker*> OnUnlockAsObservable() const override { return Unlocks->AsObservable(); }
    Platform::Task<> RefreshUnlockersAsync(Platform::CancellationToken) override { co_return; }
    // Start appends here and nothing in the fixture takes entries out, so after a station is
    // destroyed its handle is still listed.
    std::vector<Platform::Handle<ILevelObjectBehaviour>> Registered;
    // A test can push an unlocker into this subject to play an unlock; the service sends none by
    // itself.
    std::shared_ptr<Platform::Subject<Unlocker*>> Unlocks = std::make_shared<Platform::Subject<Unlocker*>>();
};

// Holds the engine, the services and the builders. A test adds configs and characters first, then
// builds stations, whose builders set the fields, call Construct, fill count and pile and end in
// Start, and then steps the clock and reads piles, counts and messages. Builders use the pools and
// slots made in SetUp, so none may run earlier. Objects belong to the engine and references
// returned here end with them, while persistence, wallet and the other services outlive single
// stations.
class StationFixture : public ::testing::Test {
public:
    using Pools = ::Brackwell::Utils::Pools::IKeyedObjectPoolsStorage<ItemsStacking::ProductKey>;

    // A power of two, so frame times are exact in binary and 32 steps add up to exactly 1 s. With
    // 1/30 rounding errors would build up, and a tick due at a whole second could slip by a frame.
    static constexpr double Dt = 1.0 / 32;

    // The order counts: a scene must be loaded before objects are created, the templates must
    // exist before the pool is given its bindings, and the pool before the storage that wraps it.
    void SetUp() override {
        engine.RegisterScene("Main", [](Platform::Scene&) {});
        // Fails the test at this point if loading is not done at once, since everything after it
        // needs a running scene.
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        std::vector<::Brackwell::Utils::Pools::TemplateBinding<Products::ProductPersistenceIdRef>> bindings;
        // One item template per product, named after it, such as FishItem. A product added to the
        // fixture needs an entry in this list too, or the pool has no template bound for its
        // items.
        for (const auto& product : {pass, money, fish, luggage, sushi}) {
            Platform::GameObject& item = engine.CreateTemplate(product->Name() + "Item");
            bindings.push_back({product, Platform::TemplateRef(product->Name() + "Item", item)});
        }
        productPool = &engine.CreateObject("ProductPool").AddComponent<Products::ProductTemplatePoolBehaviour>();
        Platform::SetField(*productPool, "Bindings", std::move(bindings));
        pools = std::make_shared<::Brackwell::Utils::Pools::SceneKeyedObjectPoolsStorage<Products::ProductPersistenceIdRef>>(
            Platform::Handle<Pools>(productPool));
        slots = &engine.CreateObject("Slots").AddComponent<ItemsStacking::ItemsStackSlotsPool>();
        // Collects every quest message sent through the broker, so a test can look at number,
        // order and content afterwards.
        quests = broker->Receive<::Brackwell::Quests::QuestTargetCompleted>().Subscribe(
            [this](const ::Brackwell::Quests::QuestTargetCompleted& m) { messages.push_back(m); });
    }

    // A pile on `on`: one slot per layer, pushes land at once.
    ItemsStacking::ProductsStack& MakeStack(Platform::GameObject& on) {
        // Items get a parent of their own below the pile. The pile components go straight onto the
        // given object, so call this once per object and give a second pile its own child.
        Platform::GameObject& units = engine.CreateObject("Units", &on);
        auto& shape = on.AddComponent<ItemsStacking::BoxItemsStackShape>();
        shape.SetLayout({1, 1}, {1, 1, 1}, {0, 0, 0});
        auto& stub = on.AddComponent<ItemsStacking::ItemStackPushStubAnimation>();
        auto& stack = on.AddComponent<ItemsStacking::ProductsStack>();
        Platform::SetField(stack, "Shape", Platform::Handle<ItemsStacking::ItemsStackShape>(shape));
        Platform::SetField(stack, "UnitsParent", Platform::Handle<Platform::GameObject>(units));
        Platform::SetField(stack, "PushAnimation", Platform::Handle<ItemsStacking::ItemStackPushAnimation>(stub));
        // Takes the shared pools and the slot pool, so piles in one test draw their items from the
        // same place.
        stack.Construct(pools, Platform::Handle<ItemsStacking::ItemsStackSlotsPool>(slots));
        return stack;
    }

    // A character standing at `at`, far from every zone unless placed in one.
    CharacterBase& MakeCharacter(const std::string& name, const Platform::Vector3& at, std::shared_ptr<const CharacterTypeId> type,
                                 float receiveInterval, float sendInterval, int capacity = 10) {
        Platform::GameObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(at);
        // Kinematic, so gravity and contacts do not move the character away from where a test put
        // it.
        o.AddComponent<Platform::Rigidbody>().SetIsKinematic(true);
        o.AddComponent<Platform::CapsuleCollider>(0.4f, 1.8f);
        // The number of characters made so far gives each an id of its own: the first gets 1000,
        // the second 1001. This works because the config is appended further down, once per call.
        auto id = Gameplay::Characters::CharacterId::Create(name, TestGuid(1000 + static_cast<int>(characterConfigs.size())));
        auto& ids = o.AddComponent<Gameplay::Characters::CharacterIdsProvider>(id, std::move(type));
        // The carried stack sits on a child object, which keeps its components apart from those of
        // the character.
        Platform::GameObject& carrier = engine.CreateObject("Stack", &o);
        auto& stack = MakeStack(carrier);
        auto& permission = o.AddComponent<CapacityPermission>();
        // Both lines belong together: the limit has a meaning only for the stack it is measured
        // on, which is also the one the character receives below.
        permission.Capacity = capacity;
        permission.Stack = stack;
        auto& speed = o.AddComponent<StillSpeed>();
        auto& character = o.AddComponent<Gameplay::Characters::Character>();
        Platform::SetField(character, "IdsProvider", Platform::Handle<Gameplay::Characters::CharacterIdsProvider>(ids));
        Platform::SetField(character, "ProductsStack", Platform::Handle<ItemsStacking::ProductsStack>(stack));
        Platform::SetField(character, "ProductReceivePermission",
                           Platform::Handle<Gameplay::Characters::ProductReceivePermissionBase>(permission));
        Platform::SetField(character, "MoveSpeedProvider", Platform::Handle<Gameplay::Characters::MoveSpeedProviderBase>(speed));
        auto config = std::make_shared<Configs::CharacterConfig>();
        Platform::SetField(*config, "Id", std::shared_ptr<const ::Brackwell::Utils::Persistence::ScriptableId>(id));
        Platform::SetField(*config, "ReceiveProductInterval", receiveInterval);
        Platform::SetField(*config, "SendProductInterval", sendInterval);
        // Kept in the shared list as well, because stations receive character configs through
        // Configs(). A character made after a station was started is not in the set that station
        // got, so make characters first.
        characterConfigs.push_back(config);
        // The character itself gets a set holding just its own config.
        character.Construct(Configs::ConfigsData({config}));
        return character;
    }
    CharacterBase& MakePlayer(const Platform::Vector3& at, float receiveInterval, float sendInterval, int capacity = 10) {
        auto& player = MakeCharacter("Player", at, playerType, receiveInterval, sendInterval, capacity);
        // Makes this character the one the player service reports. A second call replaces the
        // first player, who then counts as an ordinary character.
        playerService->Player = player;
        return player;
    }

    // A zone of 2 x 2 x 2 around `on`.
    Gameplay::Triggers::CharacterTrigger& MakeZone(Platform::GameObject& on) {
        Platform::GameObject& zone = engine.CreateObject("Zone", &on);
        // A trigger reports who is inside without blocking them, so characters can be placed in it
        // freely. The zone is a child of the station and moves and ends with it.
        zone.AddComponent<Platform::BoxCollider>(Platform::Vector3(2.0f)).SetIsTrigger(true);
        return zone.AddComponent<Gameplay::Triggers::CharacterTrigger>();
    }

    // A station object at `at` with its level-object id.
    Platform::GameObject& MakeStationObject(const std::string& name, const Platform::Vector3& at,
                                            const std::shared_ptr<const LevelObjectPersistenceId>& id) {
        Platform::GameObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(at);
        // Added right away because SavedCount expects to find it on the same object.
        o.AddComponent<LevelObjectPersistenceIdProvider>(id);
        return o;
    }
    Products::ProductPersistenceIdProvider& NameProduct(Platform::GameObject& on, ProductRef product) {
        // Adds a new provider at each call. To use the name twice on one object, fetch the
        // existing provider with GetComponent, as the restart test does for its sender.
        auto& provider = on.AddComponent<Products::ProductPersistenceIdProvider>();
        provider.SetId(std::move(product));
        return provider;
    }
    ProductPersistentComponentProvider& SavedCount(Platform::GameObject& on) {
        auto& provider = on.AddComponent<ProductPersistentComponentProvider>();
        // Uses the id on this very object and does not look at the parent. A child pile that
        // should have its own count therefore needs its own id provider first, as the fish input
        // does.
        Platform::SetField(provider, "PersistenceIdProvider",
                           Platform::Handle<LevelObjectPersistenceIdProvider>(on.GetComponent<LevelObjectPersistenceIdProvider>()));
        provider.Construct(persistence);
        return provider;
    }

    // Initialises and runs a level object as the level service does, and lists it as in play.
    template <class T>
    T& Start(T& station) {
        // Init comes before Run and receives the configs as they are now; later calls of AddConfig
        // do not reach this station. Fields, Construct and starting stock must be in place before
        // this call.
        station.Init(Configs());
        station.Run();
        // Listed after it runs, so the station is not in the list during its own Init and Run,
        // unless it was started before.
        level->Registered.push_back(Platform::Handle<ILevelObjectBehaviour>(static_cast<ILevelObjectBehaviour*>(&station)));
        return station;
    }
    void AddConfig(std::shared_ptr<const Configs::ConfigBase> config) { stationConfigs.push_back(std::move(config)); }
    // Builds a new set at each call, station configs first and character configs after them. The
    // method has the same name as the namespace Configs; that works because a name in front of ::
    // is looked up among namespaces and types, not functions.
    std::shared_ptr<const Configs::ConfigsData> Configs() const {
        auto all = stationConfigs;
        for (const auto& c : characterConfigs) all.push_back(c);
        return std::make_shared<Configs::ConfigsData>(all);
    }

    // Reads the save directly, not through a station, so it also works after the station is
    // destroyed. -1 means that there is no saved object or no such count on it, which keeps both
    // apart from a real count of 0.
    int SavedValue(const std::shared_ptr<const LevelObjectPersistenceId>& id) {
        std::shared_ptr<::Brackwell::Utils::Persistence::PersistentObject> object;
        if (!persistence->TryGet(id, object)) return -1;
        auto count = object->FirstOrDefault<Persistence::ProductPersistentComponent>();
        return count ? count->Value() : -1;
    }
    static int Carried(const CharacterBase& c, const ProductRef& product) { return c.ProductsStack().CountOf(product); }
    // Pushes straight onto the stack without asking the permission, so it can load a character
    // beyond its capacity.
    static void Give(CharacterBase& c, const ProductRef& product, int n) {
        for (int i = 0; i < n; ++i) c.ProductsStack().Push({product, false});
    }
    // Moves the character in one jump, with no frame run. Step the engine afterwards before
    // expecting a zone to have noticed.
    static void Place(CharacterBase& c, const Platform::Vector3& at) { c.GetGameObject().GetTransform().SetPosition(at); }


    // Station builders, laid out as the content templates lay them out.
    struct SenderRig {
        // Both pointers refer to components owned by the engine and end with the station object.
        ProductSender* Sender = nullptr;
        ItemsStacking::ProductsStack* Pile = nullptr;
    };
    // A sender whose saved count and pile start at `stock`.
    SenderRig MakeSender(const std::string& name, const Platform::Vector3& at,
                         const std::shared_ptr<const LevelObjectPersistenceId>& id, ProductRef product, int stock) {
        // Unlike MakeReceiver and MakeBin this adds no config. A test that wants one for this id
        // has to call AddConfig before.
        auto& o = MakeStationObject(name, at, id);
        auto& zone = MakeZone(o);
        auto& pile = MakeStack(engine.CreateObject("Pile", &o));
        auto& count = SavedCount(o);
        auto& productId = NameProduct(o, product);
        auto& sender = o.AddComponent<ProductSender>();
        Platform::SetField(sender, "ProductPersistentComponentProvider", Platform::Handle<ProductPersistentComponentProviderBase>(count));
        Platform::SetField(sender, "ProductPersistenceIdProvider", Platform::Handle<Products::ProductPersistenceIdProvider>(productId));
        Platform::SetField(sender, "ProductsStack", Platform::Handle<ItemsStacking::ProductsStack>(pile));
        Platform::SetField(sender, "Trigger", Platform::Handle<ProductSender::Zone>(zone));
        sender.Construct(wallet, pools, broker, playerService);
        // Count and pile get the same stock before Start, so the sender begins with the two in
        // step.
        count.Get()->SetValue(stock);
        for (int i = 0; i < stock; ++i) pile.Push({product, false});
        Start(sender);
        return {&sender, &pile};
    }

    struct ReceiverRig {
        ProductReceiver* Receiver = nullptr;
        ItemsStacking::ProductsStack* Pile = nullptr;
    };
    // A receiver of `product` (any product when null) holding at most maxAmount.
    ReceiverRig MakeReceiver(const std::string& name, const Platform::Vector3& at,
                             const std::shared_ptr<const LevelObjectPersistenceId>& id, ProductRef product, int maxAmount) {
        // The config is built from the arguments and added first, so that the Start at the end of
        // this method finds it. The limit sits in a nested receiver config.
        auto config = std::make_shared<Configs::ProductReceiverConfigOnly>();
        Configs::ProductReceiverConfig capacity;
        Platform::SetField(capacity, "MaxAmount", maxAmount);
        Platform::SetField(*config, "Id", std::shared_ptr<const ::Brackwell::Utils::Persistence::ScriptableId>(id));
        Platform::SetField(*config, "ReceiverConfig", capacity);
        AddConfig(config);
        auto& o = MakeStationObject(name, at, id);
        auto& zone = MakeZone(o);
        auto& pile = MakeStack(engine.CreateObject("Pile", &o));
        // Held as the base type so that both branches below can fill it. One of them does in each
        // case, so the handle given to the receiver is never null.
        ProductReceiverTickBase* tick = nullptr;
        // A product makes a receiver for that one, which also needs the name of it on the object;
        // null makes one for any product, with no name to set.
        if (product) {
            auto& concrete = o.AddComponent<ConcreteProductReceiverTick>();
            Platform::SetField(concrete, "ProductPersistenceIdProvider",
                               Platform::Handle<Products::ProductPersistenceIdProvider>(NameProduct(o, product)));
            Platform::SetField(concrete, "ProductsStack", Platform::Handle<ItemsStacking::ProductsStack>(pile));
            concrete.Construct(broker);
            tick = &concrete;
        } else {
            auto& any = o.AddComponent<AnyProductReceiverTick>();
            Platform::SetField(any, "ProductsStack", Platform::Handle<ItemsStacking::ProductsStack>(pile));
            any.Construct(broker);
            tick = &any;
        }
        auto& receiver = o.AddComponent<ProductReceiver>();
        Platform::SetField(receiver, "Trigger", Platform::Handle<ProductReceiver::Zone>(zone));
        Platform::SetField(receiver, "Tick", Platform::Handle<ProductReceiverTickBase>(tick));
        receiver.Construct(persistence);
        // No stock is put in, so the pile begins empty, unlike that of a sender from MakeSender.
        Start(receiver);
        return {&receiver, &pile};
    }

    // Recycling that throws `away` away and returns `back` to a sender.
    std::shared_ptr<ProductRecycleService> MakeRecycling(ProductRecycleParams::ProductList away, ProductRecycleParams::ProductList back) {
        // Gets the same level service that Start fills, so it may be made before the senders it
        // returns goods to.
        return std::make_shared<ProductRecycleService>(ProductRecycleParams(std::move(away), std::move(back)), level);
    }

    struct BinRig {
        ProductThrowAwayReceiver* Bin = nullptr;
        ItemsStacking::ProductsStack* Pile = nullptr;
    };
    // The delay goes into the config and not onto the component, so it is fixed before the bin
    // starts. Recycling is passed in, which lets a test share one service between bins or use a
    // double.
    BinRig MakeBin(const Platform::Vector3& at, const std::shared_ptr<const LevelObjectPersistenceId>& id, float delay,
                   std::shared_ptr<IProductRecycleService> recycling) {
        auto config = std::make_shared<Configs::ProductThrowAwayReceiverConfig>();
        Platform::SetField(*config, "Id", std::shared_ptr<const ::Brackwell::Utils::Persistence::ScriptableId>(id));
        Platform::SetField(*config, "DelayBeforeThrowAway", delay);
        AddConfig(config);
        auto& o = MakeStationObject("Bin", at, id);
        auto& zone = MakeZone(o);
        auto& pile = MakeStack(engine.CreateObject("Pile", &o));
        auto& bin = o.AddComponent<ProductThrowAwayReceiver>();
        Platform::SetField(bin, "Trigger", Platform::Handle<ProductThrowAwayReceiver::Zone>(zone));
        Platform::SetField(bin, "ProductStack", Platform::Handle<ItemsStacking::ProductsStack>(pile));
        // Analytics is the recording double of the fixture, so what a bin reports can be read back
        // in the test.
        bin.Construct(std::move(recycling), analytics);
        Start(bin);
        return {&bin, &pile};
    }

    // Runs for a span from now on, whereas RunUntil below goes to a point on the clock. Tests that
    // follow ticks due at known times are easier to write with RunUntil.
    void RunFor(double seconds) { engine.RunFor(seconds, Dt); }
    // Past a time, by half a frame, so a tick due exactly then has happened.
    void RunUntil(double gameTime) {
        while (engine.GetTime().GameTime() + Dt / 2 < gameTime) engine.Step(Dt);
    }

    // These two types keep the player and the others apart by id; MakePlayer uses the first, and
    // tests pass the second for characters that are not the player.
    std::shared_ptr<const CharacterTypeId> playerType = CharacterTypeId::Create("PlayerType", TestGuid(1));
    std::shared_ptr<const CharacterTypeId> passengerType = CharacterTypeId::Create("PassengerType", TestGuid(2));
    // Shared by all stations and characters of a test. Each of the five is bound to an item
    // template in SetUp.
    ProductRef pass = ProductPersistenceId::Create("BoardingPass", TestGuid(10));
    ProductRef money = ProductPersistenceId::Create("Money", TestGuid(11));
    ProductRef fish = ProductPersistenceId::Create("Fish", TestGuid(12));
    ProductRef luggage = ProductPersistenceId::Create("Luggage", TestGuid(13));
    ProductRef sushi = ProductPersistenceId::Create("Sushi", TestGuid(14));

    // Declared before the pools and services, so it is destroyed after them, members being torn
    // down in reverse order.
    Platform::Engine engine;
    // Owned by the engine as components on scene objects, like slots below; null until SetUp has
    // run.
    Products::ProductTemplatePoolBehaviour* productPool = nullptr;
    std::shared_ptr<Pools> pools;
    ItemsStacking::ItemsStackSlotsPool* slots = nullptr;
    // Stands for the save. Station objects can be destroyed and built again on it within one test,
    // which is how a restart is played.
    std::shared_ptr<MemoryPersistence> persistence = std::make_shared<MemoryPersistence>();
    std::shared_ptr<MemoryWallet> wallet = std::make_shared<MemoryWallet>();
    std::shared_ptr<Platform::MessageBroker> broker = std::make_shared<Platform::MessageBroker>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<PlayerService> playerService = std::make_shared<PlayerService>();
    std::shared_ptr<ListLevelService> level = std::make_shared<ListLevelService>();
    // Kept in two lists so that the number of characters can serve for their ids while Configs()
    // joins both.
    std::vector<std::shared_ptr<const Configs::ConfigBase>> stationConfigs;
    std::vector<std::shared_ptr<const Configs::ConfigBase>> characterConfigs;
    std::vector<::Brackwell::Quests::QuestTargetCompleted> messages;
    // Declared last and so destroyed first, before the broker it listens to and the messages list
    // its callback writes into.
    Platform::Disposable quests;
};

} // namespace Brackwell::Dockmere::Level::Testing

// The loading zone and the board over a small scene: characters with real
// product stacks hand one item of each still-needed product per step, a
// carry assistant only in its own area's zone, the timer steps only while
// loading is on, and the board shows reserved seats and cargo with targets
// frozen until a refresh.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/departures/DepartureAreaBoardingPresenter.hpp"
#include "level/departures/DepartureAreaBoardingView.hpp"
#include "level/departures/DepartureAreaProductsLoading.hpp"
#include "level/departures/ReservedSeatConditionState.hpp"
#include "level/departures/AircraftSeats.hpp"
#include "level/departures/AircraftSkinsView.hpp"
#include "level/departures/ImmediateAircraftSkinsPresenter.hpp"
#include "level/quests/PlaneLuggageReceiveQuestTargetData.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"
#include "shell/pools/SceneKeyedObjectPoolsStorage.hpp"
#include "shell/products/ProductTemplatePoolBehaviour.hpp"
#include "tests/level/departures/DepartureTestData.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"
#include "world/assistants/IAssistantWorkplace.hpp"
#include "world/characters/Character.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/stacking/BoxItemsStackShape.hpp"
#include "world/stacking/ItemStackPushStubAnimation.hpp"
#include "world/stacking/ItemsStackSlotsPool.hpp"

namespace {

using namespace DepartureTestData;
using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Level::Departures;
using Brackwell::Dockmere::Gameplay::Characters::Character;
using Brackwell::Dockmere::Gameplay::Characters::CharacterIdsProvider;
using Brackwell::Dockmere::Gameplay::Characters::CharacterTypeId;
using Brackwell::Dockmere::Gameplay::Triggers::CharacterTrigger;
using Brackwell::Quests::QuestTargetCompleted;
using ProductPools = Brackwell::Utils::Pools::IKeyedObjectPoolsStorage<Brackwell::Dockmere::ItemsStacking::ProductKey>;

// Thirty frames make one second, so the loading interval of 0.5 s used below lasts 15 frames.
constexpr double Dt = 1.0 / 30;

// The area a carry assistant works for, named by its id only.
class Workplace : public ComponentBase<Workplace>, public Brackwell::Dockmere::Gameplay::Assistants::IAssistantWorkplace {
public:
    std::shared_ptr<const Level::LevelObjectPersistenceId> Id;
    std::shared_ptr<const Level::LevelObjectPersistenceId> AreaId() const override { return Id; }
    // The remaining overrides give fixed answers: 3 for any upgrade kind, no condition products,
    // no condition and no queue. The tests can vary the area id alone.
    float GetAssistantUpgradeValue(Configs::DepartureAreaUpgradeKind) const override { return 3; }
    std::vector<Brackwell::Dockmere::Gameplay::Assistants::ProductIdPtr> GetConditionProducts() const override { return {}; }
    std::optional<Brackwell::Dockmere::Gameplay::Assistants::AssistantCondition> FindCondition(
        const Brackwell::Dockmere::Gameplay::Assistants::ProductIdPtr&) const override {
        return std::nullopt;
    }
    Brackwell::Utils::Queue::LooseQueue* ProductLoadingQueue() const override { return nullptr; }
};

// Data runs from the flight in conditions through the storage to the loading, which takes goods
// from characters and reports to the message broker. The tests read the result at both ends: the
// storage's counts and what the characters still hold.
class CargoLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene starts empty and the fixture fills it by code. It is loaded before any object
        // is created, and the ASSERT ends the set-up if loading did not finish.
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        pool = &engine.CreateObject("ProductPool").AddComponent<Products::ProductTemplatePoolBehaviour>();
        std::vector<Brackwell::Utils::Pools::TemplateBinding<Products::ProductPersistenceIdRef>> bindings;
        // Cargo gets a template too although the first flight does not ask for it, because some
        // characters carry it and later flights need it.
        for (const auto& id : {Luggage, Animal, Cargo}) {
            GameObject& item = engine.CreateTemplate(std::dynamic_pointer_cast<const IdAsset>(id)->Name());
            bindings.push_back({id, TemplateRef(item.Name(), item)});
        }
        SetField(*pool, "Bindings", std::move(bindings));
        pools = std::make_shared<Brackwell::Utils::Pools::SceneKeyedObjectPoolsStorage<Products::ProductPersistenceIdRef>>(
            Handle<Brackwell::Dockmere::ItemsStacking::ProductsStack::ItemsPool>(pool));
        slots = &engine.CreateObject("Slots").AddComponent<ItemsStacking::ItemsStackSlotsPool>();
        anchor = &engine.CreateObject("Hold");
        anchor->GetTransform().SetPosition({0, 2, 6});
        zone = &engine.CreateObject("Zone").AddComponent<CharacterTrigger>();
        storage = std::make_shared<DepartureAreaProductConditionStatesStorage>(conditions.AsReadOnly());
        storage->Run();
        // Subscribed before the loading exists, so no message it sends can be missed. The returned
        // Disposable is kept in a member to hold the subscription beyond SetUp.
        receiving = messages->Receive<QuestTargetCompleted>().Subscribe([this](const QuestTargetCompleted& m) { received.push_back(m); });
        // Run is not called here, so no timer is active by default. Most loading tests call
        // RunLoadingStep themselves and get exact steps without counting frames; the timer test
        // starts and disposes the timer itself.
        loading = std::make_shared<DepartureAreaProductsLoading>(Handle<CharacterTrigger>(zone), 0.5f, storage, Handle<GameObject>(anchor),
                                                                 pools, areaId, messages);
    }

    // Builds a character with a real product stack, filled in the order of the given list. It
    // returns the ids provider because that is what a loading step takes; the other components are
    // reached through its game object.
    CharacterIdsProvider& MakeCharacter(const std::string& name, const std::vector<std::pair<ProductId, int>>& items) {
        GameObject& root = engine.CreateObject(name);
        auto& ids = root.AddComponent<CharacterIdsProvider>();
        SetField(ids, "TypeId", std::shared_ptr<const CharacterTypeId>(carrierType));
        GameObject& units = engine.CreateObject("Units", &root);
        auto& shape = root.AddComponent<ItemsStacking::BoxItemsStackShape>();
        shape.SetLayout({1, 1}, {1, 0.5f, 1}, {0, 0, 0});
        auto& stub = root.AddComponent<ItemsStacking::ItemStackPushStubAnimation>();
        auto& stack = root.AddComponent<ItemsStacking::ProductsStack>();
        SetField(stack, "Shape", Handle<ItemsStacking::ItemsStackShape>(shape));
        SetField(stack, "UnitsParent", Handle<GameObject>(units));
        SetField(stack, "PushAnimation", Handle<ItemsStacking::ItemStackPushAnimation>(stub));
        // The stack's fields are set before Construct, which hands it the item pools and slots,
        // and the items are pushed after it. Keep this order, since a push needs a fully wired
        // stack.
        stack.Construct(pools, Handle<ItemsStacking::ItemsStackSlotsPool>(slots));
        auto& character = root.AddComponent<Character>();
        SetField(character, "IdsProvider", Handle<CharacterIdsProvider>(ids));
        SetField(character, "ProductsStack", Handle<ItemsStacking::ProductsStack>(stack));
        for (const auto& [id, n] : items)
            for (int i = 0; i < n; ++i) stack.Push({id, false});
        // Enter and the exit in the highlight test look up this collider, so a character without
        // it could not step into the zone.
        root.AddComponent<BoxCollider>();
        return ids;
    }
    // A carry assistant working for the area with this id (none: for no area).
    CharacterIdsProvider& MakeCarrier(const std::string& name, std::shared_ptr<const Level::LevelObjectPersistenceId> workplaceArea,
                                      const std::vector<std::pair<ProductId, int>>& items) {
        auto& ids = MakeCharacter(name, items);
        // The blackboard is what sets a carry assistant apart from the player here. A character
        // from MakeCharacter has none and is not tied to an area.
        auto& blackboard = ids.GetGameObject().AddComponent<Brackwell::Dockmere::Gameplay::Assistants::CarryAssistantBlackboard>();
        // With a null area the blackboard is still added but its target stays unset. That is the
        // carrier working for no area, a different case from a character without a blackboard.
        if (workplaceArea) {
            auto& workplace = engine.CreateObject(name + "Workplace").AddComponent<Workplace>();
            workplace.Id = std::move(workplaceArea);
            blackboard.DepartureAreaTarget = Handle<Brackwell::Dockmere::Gameplay::Assistants::IAssistantWorkplace>(&workplace);
        }
        return ids;
    }
    static int Held(CharacterIdsProvider& ids, const ProductId& id) {
        return ids.GetGameObject().GetComponent<ItemsStacking::ProductsStack>()->CountOf(id);
    }
    // Valid only for products the current flight lists: the storage throws KeyNotFound for others,
    // so a test cannot mistake an unlisted product for a count of zero.
    int Loaded(const ProductId& id) const { return storage->GetConditionStateProp(id).Value().CurrentValue(); }
    // Calls the trigger's handler directly with the character's collider, so no movement or
    // physics step is needed to put someone in the zone.
    void Enter(CharacterIdsProvider& ids) { zone->OnTriggerEnter(*ids.GetGameObject().GetComponent<BoxCollider>()); }

    // Declared first so that it is destroyed last, after the loading and the storage. The raw
    // pointers below refer to objects created in this engine and do not own them.
    Engine engine;
    Products::ProductTemplatePoolBehaviour* pool = nullptr;
    std::shared_ptr<ProductPools> pools;
    ItemsStacking::ItemsStackSlotsPool* slots = nullptr;
    GameObject* anchor = nullptr;
    CharacterTrigger* zone = nullptr;
    Configs::FlightConditions flight = Flight(3, {{Luggage, 2}, {Animal, 1}});
    Configs::FlightConditions nextFlight = Flight(5, {{Luggage, 4}, {Cargo, 2}});
    // Holds the address of a flight, so the flights are declared above it. A test switches flights
    // by setting another address, and the storage follows.
    ReactiveProperty<const Configs::FlightConditions*> conditions{&flight};
    std::shared_ptr<DepartureAreaProductConditionStatesStorage> storage;
    std::shared_ptr<MessageBroker> messages = std::make_shared<MessageBroker>();
    std::vector<QuestTargetCompleted> received;
    Disposable receiving;
    std::shared_ptr<const Level::LevelObjectPersistenceId> areaId =
        Level::LevelObjectPersistenceId::Create("DepartureAreaA", Guid::Parse("d2000000-0000-4000-8000-000000000001"));
    std::shared_ptr<const CharacterTypeId> carrierType =
        CharacterTypeId::Create("Carrier", Guid::Parse("d2000000-0000-4000-8000-000000000002"));
    std::shared_ptr<DepartureAreaProductsLoading> loading;
};

TEST_F(CargoLoadingTest, EachStepTakesOneItemOfEachStillNeededProductFromEachCharacter) {
    auto& carrier = MakeCharacter("Carrier", {{Luggage, 3}, {Cargo, 1}});
    // The first step loads one suitcase though three are carried and two are needed: the amount
    // per product and character is one a step. The counts go 1, 2, 2 over the three steps while
    // the stack goes 2, 1, 1.
    loading->RunLoadingStep({&carrier});
    EXPECT_EQ(Loaded(Luggage), 1);
    EXPECT_EQ(Held(carrier, Luggage), 2);
    EXPECT_EQ(Loaded(Animal), 0) << "the carrier has no animal";
    EXPECT_EQ(Held(carrier, Cargo), 1) << "cargo is not a condition of this flight";
    loading->RunLoadingStep({&carrier});
    EXPECT_EQ(Loaded(Luggage), 2);
    loading->RunLoadingStep({&carrier});
    EXPECT_EQ(Loaded(Luggage), 2) << "the flight has all its luggage";
    EXPECT_EQ(Held(carrier, Luggage), 1);

    // Three steps ran but the last loaded nothing, so there are two messages. A message belongs to
    // a loaded item, not to a step.
    ASSERT_EQ(received.size(), 2u) << "one quest message per loaded item";
    for (const auto& m : received) {
        EXPECT_EQ(m.Amount, 1);
        auto target = std::dynamic_pointer_cast<const Brackwell::Dockmere::Quests::PlaneLuggageReceiveQuestTargetData>(m.Target);
        ASSERT_NE(target, nullptr);
        // The sender is the character's type, not the single character, and the receiver is the
        // area's id, so a quest can count by kind of carrier and by area.
        EXPECT_EQ(target->SenderTypeId(), carrierType);
        EXPECT_EQ(target->ReceiverLevelObjectId(), areaId);
    }
}

TEST_F(CargoLoadingTest, OnlyCharactersStillNeededGiveAndTheFirstInTheZoneGoesFirst) {
    Configs::FlightConditions one = Flight(1, {{Luggage, 1}});
    conditions.SetValue(&one);
    auto& first = MakeCharacter("First", {{Luggage, 1}});
    auto& second = MakeCharacter("Second", {{Luggage, 1}});
    // Both characters are in the same step and one suitcase is needed. The need is checked again
    // for the second character after the first has given; a check made once per step would load 2
    // of 1.
    loading->RunLoadingStep({&first, &second});
    EXPECT_EQ(Loaded(Luggage), 1);
    EXPECT_EQ(Held(first, Luggage), 0);
    EXPECT_EQ(Held(second, Luggage), 1);
}

TEST_F(CargoLoadingTest, ACarrierOfAnotherAreaKeepsItsGoodsWhileThisAreasCarrierAndThePlayerLoad) {
    // The same area under an id object of its own, as the workplace reads it.
    const auto sameArea = Level::LevelObjectPersistenceId::Create("DepartureAreaA", areaId->Guid());
    const auto otherArea = Level::LevelObjectPersistenceId::Create("DepartureAreaB", Guid::Parse("d2000000-0000-4000-8000-000000000003"));
    // First in the zone, so each would give before the ones that may.
    auto& passingThrough = MakeCarrier("AreaBCarrier", otherArea, {{Luggage, 1}, {Animal, 1}});
    auto& unplaced = MakeCarrier("UnplacedCarrier", nullptr, {{Luggage, 1}});
    auto& own = MakeCarrier("AreaACarrier", sameArea, {{Luggage, 1}});
    auto& player = MakeCharacter("Player", {{Luggage, 1}, {Animal, 1}});
    // Two suitcases and one animal are needed. The first two characters are skipped without using
    // up any of that, so the area's carrier brings Luggage to 1 and the player to 2, plus the
    // animal.
    loading->RunLoadingStep({&passingThrough, &unplaced, &own, &player});
    EXPECT_EQ(Held(passingThrough, Luggage), 1) << "area B's carrier keeps its suitcase for area B";
    EXPECT_EQ(Held(passingThrough, Animal), 1);
    EXPECT_EQ(Held(unplaced, Luggage), 1) << "a carrier working for no area gives nowhere";
    EXPECT_EQ(Held(own, Luggage), 0) << "this area's carrier loads";
    EXPECT_EQ(Held(player, Luggage), 0) << "the player loads into the zone it stands in";
    EXPECT_EQ(Held(player, Animal), 0);
    EXPECT_EQ(Loaded(Luggage), 2);
    EXPECT_EQ(Loaded(Animal), 1);
}

TEST_F(CargoLoadingTest, TheTimerStepsEveryIntervalOverTheZoneAndNotWhileLoadingIsOff) {
    auto& carrier = MakeCharacter("Carrier", {{Luggage, 2}});
    // The character is in the zone before the timer starts, so the zone's own list feeds the steps
    // here instead of a list passed in by the test.
    Enter(carrier);
    loading->Run();
    loading->SetEnabled(false);
    // One second covers two intervals, so an active timer would have emptied the stack. Nothing
    // may move while loading is off, even though Run was called.
    engine.RunFrames(30, Dt);
    EXPECT_EQ(Held(carrier, Luggage), 2) << "with loading off the characters keep their items";
    loading->SetEnabled(true);
    // Sixteen frames are about 0.53 s, just past the first interval, and 15 more make about 1.03
    // s, just past the second. The spare frame keeps rounding of the frame time from deciding the
    // result.
    engine.RunFrames(16, Dt);
    EXPECT_EQ(Loaded(Luggage), 1);
    engine.RunFrames(15, Dt);
    EXPECT_EQ(Loaded(Luggage), 2);
    EXPECT_EQ(Held(carrier, Luggage), 0);

    // The flown items have gone back to their pool, full size.
    engine.RunFrames(30, Dt);
    GameObject& again = pools->Get(Luggage).Pop(false);
    EXPECT_EQ(again.GetTransform().LocalScale(), Vector3(1.0f));
    // This test started the timer with Run, so it also ends it, while the zone and the scene still
    // exist.
    loading->Dispose();
}

TEST_F(CargoLoadingTest, AnItemFliesInAnArcFiveUnitsAboveTheStraightLine) {
    const Vector3 a{0, 1, 0}, b{4, 3, 8};
    EXPECT_EQ(DepartureAreaProductsLoading::ArcPoint(a, b, 0), a);
    EXPECT_EQ(DepartureAreaProductsLoading::ArcPoint(a, b, 1), b);
    // Halfway along the straight line lies (2, 2, 4). The arc adds its full 5 to the height there,
    // giving 7, and leaves x and z on the line; at both ends it adds nothing, so the item starts
    // and lands exactly.
    const Vector3 mid = DepartureAreaProductsLoading::ArcPoint(a, b, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 2);
    EXPECT_FLOAT_EQ(mid.z, 4);
    EXPECT_FLOAT_EQ(mid.y, 2 + 5);
}

TEST_F(CargoLoadingTest, APlaneShowsExactlyTheChosenSkinAndNoneForAnIndexOutsideItsList) {
    GameObject& plane = engine.CreateObject("Plane");
    std::vector<Handle<GameObject>> skins;
    for (int i = 0; i < 3; ++i) skins.emplace_back(&engine.CreateObject("Skin" + std::to_string(i), &plane));
    auto& view = plane.AddComponent<AircraftSkinsView>();
    SetField(view, "Skins", skins);
    view.SetSkinActive(1);
    EXPECT_FALSE(skins[0].Get()->ActiveSelf());
    EXPECT_TRUE(skins[1].Get()->ActiveSelf());
    EXPECT_FALSE(skins[2].Get()->ActiveSelf());
    // Index 5 is outside the list of three. The call does not throw or keep the previous skin, it
    // switches all of them off.
    view.SetSkinActive(5);
    for (const auto& skin : skins) EXPECT_FALSE(skin.Get()->ActiveSelf());

    // The cut-scene's plane follows the area level's skin at once.
    auto area = Area({LevelOf(flight, 1, 0), LevelOf(flight, 1, 1), LevelOf(flight, 1, 1), LevelOf(flight, 1, 1)});
    auto upgrades = std::make_shared<DepartureAreaUpgrades>(std::make_shared<Persistence::DepartureAreaUpgradePersistentComponent>(), area);
    ImmediateAircraftSkinsPresenter presenter(Handle<AircraftSkinsView>(&view), upgrades);
    // Run applies the current skin straight away: all skins were off after the index 5, and level
    // 0 turns the first one on without an upgrade.
    presenter.Run();
    EXPECT_TRUE(skins[0].Get()->ActiveSelf());
    // Levels 1 and 2 still give skin 0, and the third upgrade reaches 3 / 3 = 1. The area needs
    // four levels for this, since a shorter table would clamp the level below 3.
    for (int i = 0; i < 3; ++i) upgrades->Upgrade(Configs::DepartureAreaUpgradeKind::AreaLevel);
    EXPECT_TRUE(skins[1].Get()->ActiveSelf()) << "level 3 wears the second skin";
    EXPECT_FALSE(skins[0].Get()->ActiveSelf());
    presenter.Dispose();
    view.SetSkinActive(2);
    upgrades->Upgrade(Configs::DepartureAreaUpgradeKind::AreaLevel);
    EXPECT_TRUE(skins[2].Get()->ActiveSelf()) << "a disposed presenter no longer follows";
}

// The board over the same scene: a seats row, a row template and a highlight.
class BoardTest : public CargoLoadingTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the board uses its engine, zone and storage.
        CargoLoadingTest::SetUp();
        GameObject& rowTemplate = engine.CreateTemplate("Row");
        auto& rowText = rowTemplate.AddComponent<Text>();
        auto& rowView = rowTemplate.AddComponent<DepartureAreaProductConditionView>();
        SetField(rowView, "Label", Handle<Text>(rowText));
        SetField(rowView, "IconImage", Handle<Image>(rowTemplate.AddComponent<Image>()));

        GameObject& board = engine.CreateObject("Board");
        GameObject& seatsRow = engine.CreateObject("Seats", &board);
        seatsLabel = &seatsRow.AddComponent<Text>();
        auto& seatsView = seatsRow.AddComponent<DepartureAreaConditionView>();
        SetField(seatsView, "Label", Handle<Text>(seatsLabel));
        // The seats row gets a format of its own, while the row template sets none. That is why
        // cargo rows read as plain "0/2" in the expected texts.
        SetField(seatsView, "LabelFormat", std::string("Seats {0}/{1}"));
        rows = &engine.CreateObject("Rows", &board);
        highlight = &engine.CreateObject("Highlight", &board).AddComponent<CanvasGroup>();
        view = &board.AddComponent<DepartureAreaBoardingView>();
        SetField(*view, "SeatsConditionView", Handle<DepartureAreaConditionView>(seatsView));
        SetField(*view, "ProductConditionViewTemplate", TemplateRef("Row", rowTemplate));
        SetField(*view, "ConditionViewsParent", Handle<GameObject>(rows));
        SetField(*view, "HighlightCanvasGroup", Handle<CanvasGroup>(highlight));
        // Called by hand once the view's fields are set, so that it starts fully wired, and before
        // the presenter begins to use it.
        view->Awake();

        seatCount.SetValue(3);
        seats = std::make_shared<AircraftSeats>(seatCount.AsReadOnly());
        // Built on the reserved count rather than the taken one, so the board counts a passenger
        // from the reservation on.
        seatState = std::make_shared<ReservedSeatConditionState>(seats->ReservedCountProp(), seatCount.AsReadOnly());
        auto products = std::make_shared<Products::ProductsData>(std::vector<Products::ProductData>{
            {Luggage, "Luggage", "LuggageIcon"}, {Animal, "Animal", "AnimalIcon"}, {Cargo, "Cargo", "CargoIcon"}});
        presenter = std::make_shared<DepartureAreaBoardingPresenter>(Handle<DepartureAreaBoardingView>(view), Handle<CharacterTrigger>(zone),
                                                                     seatState->Prop(), products, storage);
        presenter->Run();
    }
    // TearDown runs before the fixture's members are destroyed, so the presenter is disposed while
    // the view, the zone and the storage still exist.
    void TearDown() override { presenter->Dispose(); }

    // Joins icon name and shown text into one string per row, such as "LuggageIcon 0/2", in the
    // view's order. One comparison then checks which rows exist, their order, icons and numbers.
    std::vector<std::string> RowTexts() const {
        std::vector<std::string> out;
        for (const auto& [id, row] : view->ProductConditionViews()) out.push_back(row.Get()->IconSprite() + " " + row.Get()->ShownText());
        return out;
    }

    Text* seatsLabel = nullptr;
    GameObject* rows = nullptr;
    CanvasGroup* highlight = nullptr;
    DepartureAreaBoardingView* view = nullptr;
    // The seat count is set apart from the flight: changing conditions does not move it, so a test
    // that switches flights has to set both.
    ReactiveProperty<int> seatCount{3};
    std::shared_ptr<AircraftSeats> seats;
    std::shared_ptr<ReservedSeatConditionState> seatState;
    std::shared_ptr<DepartureAreaBoardingPresenter> presenter;
};

TEST_F(BoardTest, TheBoardShowsReservedSeatsAndEachCargoRowWithLiveCounts) {
    EXPECT_EQ(seatsLabel->GetText(), "Seats 0/3");
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"LuggageIcon 0/2", "AnimalIcon 0/1"}));
    seats->Reserve();
    EXPECT_EQ(seatsLabel->GetText(), "Seats 1/3") << "a passenger let through the gate counts before boarding";
    // Sitting down raises the taken count and leaves the reservation in place, so the label must
    // not move. Counting both would show 2 for one passenger.
    seats->Take();
    EXPECT_EQ(seatsLabel->GetText(), "Seats 1/3");
    storage->IncrementConditionCurrentValue(Luggage);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"LuggageIcon 1/2", "AnimalIcon 0/1"}));
}

TEST_F(BoardTest, NewTargetsAndRowsShowOnlyAfterTheRefreshWithTheCountsKept) {
    storage->IncrementConditionCurrentValue(Luggage);
    // The new flight raises the Luggage target from 2 to 4, drops Animal and adds Cargo, while the
    // storage keeps the one loaded suitcase. The board has to hide all of this for now.
    conditions.SetValue(&nextFlight);
    seatCount.SetValue(5);
    engine.RunFrames(2, Dt);
    EXPECT_EQ(seatsLabel->GetText(), "Seats 0/3") << "targets stay frozen until the refresh";
    EXPECT_EQ(RowTexts()[0], "LuggageIcon 1/2");

    auto refresh = presenter->RefreshAsync({});
    // Five frames are about 0.17 s, still inside the delay of 0.3 s. The 8 frames after that bring
    // the total to about 0.43 s, enough for the rows to change and the refresh to complete.
    engine.RunFrames(5, Dt);
    EXPECT_EQ(RowTexts()[0], "LuggageIcon 1/2") << "the rows change 0.3 s after the refresh starts";
    engine.RunFrames(8, Dt);
    EXPECT_TRUE(refresh.IsCompleted());
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"LuggageIcon 1/4", "CargoIcon 0/2"}));
    EXPECT_EQ(seatsLabel->GetText(), "Seats 0/5");
    engine.RunFrames(2, Dt);
    int live = 0;
    // Counts active children only, so a removed row that stays under the parent switched off is
    // not taken for a visible one. The two left are Luggage and Cargo.
    for (GameObject* child : rows->Children()) live += child->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(live, 2) << "the old rows are gone";
}

TEST_F(BoardTest, TheHighlightFadesUpWhileSomeoneStandsInTheLoadingZone) {
    EXPECT_FLOAT_EQ(highlight->Alpha(), DepartureAreaBoardingView::NotHighlightedAlpha);
    // The character carries nothing, which shows that the highlight depends on someone standing in
    // the zone and not on goods to load.
    auto& carrier = MakeCharacter("Carrier", {});
    Enter(carrier);
    // Twelve frames are 0.4 s, enough for the fade to finish in either direction. The tolerance in
    // the checks allows for rounding in the animated value.
    engine.RunFrames(12, Dt);
    EXPECT_TRUE(view->IsHighlighted());
    EXPECT_NEAR(highlight->Alpha(), DepartureAreaBoardingView::HighlightedAlpha, 1e-4);
    zone->OnTriggerExit(*carrier.GetGameObject().GetComponent<BoxCollider>());
    engine.RunFrames(12, Dt);
    EXPECT_NEAR(highlight->Alpha(), DepartureAreaBoardingView::NotHighlightedAlpha, 1e-4);
}

TEST_F(BoardTest, AProductListedTwiceCannotGetTwoRows) {
    // Rows are looked up by product, so a second row for Luggage has no place of its own. The view
    // throws even though the two entries are not next to each other in the list.
    EXPECT_THROW(view->ResetProductConditionViews({Luggage, Cargo, Luggage}), InvalidOperation);
}

} // namespace

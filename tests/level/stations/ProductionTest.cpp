// The stations that make goods and the parts that keep piles in step with
// the save: generators (and the fish-using kind), converters, the pile
// initialisers, the fish point, and a save, restart and rebuild that keeps
// every count.
#include <gtest/gtest.h>

#include <string>

#include "level/stations/FishExchanger.hpp"
#include "level/stations/InProductsStackInitializer.hpp"
#include "level/stations/OutProductPersistentComponentProvider.hpp"
#include "level/stations/OutProductsStackInitializer.hpp"
#include "level/stations/ProductConverter.hpp"
#include "level/stations/ProductGenerator.hpp"
#include "level/stations/ProductGeneratorSushi.hpp"
#include "level/stations/ProductsStackInitializer.hpp"
#include "level/stations/RuntimeProductPersistentComponentProvider.hpp"
#include "shell/persistence/InProductPersistentComponent.hpp"
#include "shell/persistence/OutProductPersistentComponent.hpp"
#include "shell/settings/ProductConverterConfig.hpp"
#include "shell/settings/ProductGeneratorConfig.hpp"
#include "tests/level/stations/StationFixture.hpp"

namespace Brackwell::Dockmere::Level::Testing {
namespace {

using Platform::Vector3;

// Out of reach of the printer in the restart test, which stands at x = 30 with a zone reaching 1
// unit to each side. The player starts here and is sent back here once it has picked up its goods.
const Vector3 Away{0, 0, 60};

// Adds what the production tests share: generator configs and a generator wired to its pile, count
// and markers. Within a test the config has to go in before the station is built, because the
// builder also starts the station and starting hands over the configs gathered up to that moment.
// Game time moves only when a test steps the engine, so a value can be set and checked between two
// ticks without a production slipping in.
class ProductionTest : public StationFixture {
protected:
    // The numbers given to TestGuid must differ between ids used in one test, since saved counts
    // are found by id. These take 400 to 402, the tests below take 451 to 456, 470 to 473 and 480,
    // and the fixture takes 1, 2, 10 to 14 and 1000 upwards.
    std::shared_ptr<const LevelObjectPersistenceId> printerId = LevelObjectPersistenceId::Create("Printer", TestGuid(400));
    std::shared_ptr<const LevelObjectPersistenceId> kitchenId = LevelObjectPersistenceId::Create("Kitchen", TestGuid(401));
    std::shared_ptr<const LevelObjectPersistenceId> fishInId = LevelObjectPersistenceId::Create("FishIn", TestGuid(402));

    // Call this before MakeGenerator with the same id. The generator is started inside
    // MakeGenerator, and a config added after that is not in the set its Init receives.
    void GeneratorConfig(const std::shared_ptr<const LevelObjectPersistenceId>& id, float interval, int amount, int maxAmount) {
        auto config = std::make_shared<Configs::ProductGeneratorConfig>();
        Platform::SetField(*config, "Id", std::shared_ptr<const ::Brackwell::Utils::Persistence::ScriptableId>(id));
        Platform::SetField(*config, "Interval", interval);
        Platform::SetField(*config, "Amount", amount);
        Platform::SetField(*config, "MaxAmount", maxAmount);
        AddConfig(config);
    }

    // The raw pointers refer to objects the engine owns, so they are of use only until Object is
    // destroyed. Input and FishCount stay null unless the rig was made for ProductGeneratorSushi.
    struct GeneratorRig {
        Platform::GameObject* Object = nullptr;
        ItemsStacking::ProductsStack* Pile = nullptr;
        Platform::GameObject* FullMarker = nullptr;
        Platform::GameObject* InputFullMarker = nullptr;
        ItemsStacking::ProductsStack* Input = nullptr;
        std::shared_ptr<Persistence::ProductPersistentComponent> Count;
        std::shared_ptr<Persistence::ProductPersistentComponent> FishCount;
    };
    // A generator of `product` on its saved plain count; with `sushiFish`, the
    // fish-using kind with its input pile on the saved count of fishInId.
    template <class TGenerator = ProductGenerator>
    GeneratorRig MakeGenerator(const std::shared_ptr<const LevelObjectPersistenceId>& id, ProductRef product, int stock,
                               int fishStock = 0) {
        GeneratorRig rig;
        auto& o = MakeStationObject("Generator", {30, 0, 0}, id);
        rig.Object = &o;
        rig.Pile = &MakeStack(engine.CreateObject("Pile", &o));
        // Relies on MakeStationObject having put the level-object id on the same object, because
        // SavedCount looks it up there.
        auto& count = SavedCount(o);
        auto& view = o.AddComponent<ProductGeneratorView>();
        // Two plain objects stand in for the full signs, so a test can read what the view shows
        // from ActiveSelf.
        rig.FullMarker = &engine.CreateObject("Full", &o);
        rig.InputFullMarker = &engine.CreateObject("InputFull", &o);
        Platform::SetField(view, "MaxAmountReachedGo", Platform::Handle<Platform::GameObject>(*rig.FullMarker));
        Platform::SetField(view, "MaxAmountReachedIn", Platform::Handle<Platform::GameObject>(*rig.InputFullMarker));
        auto& generator = o.AddComponent<TGenerator>();
        Platform::SetField(generator, "ProductPersistentComponentProvider", Platform::Handle<ProductPersistentComponentProviderBase>(count));
        Platform::SetField(generator, "ProductPersistenceIdProvider",
                           Platform::Handle<Products::ProductPersistenceIdProvider>(NameProduct(o, product)));
        Platform::SetField(generator, "ProductsStack", Platform::Handle<ItemsStacking::ProductsStack>(*rig.Pile));
        Platform::SetField(generator, "View", Platform::Handle<ProductGeneratorView>(view));
        rig.Count = count.Get();
        // The count and the pile are filled separately and must get the same number before the
        // generator starts. With a stock of 9 the count reads 9 and nine items are pushed; a
        // difference here would carry through every later comparison of the two.
        rig.Count->SetValue(stock);
        for (int i = 0; i < stock; ++i) rig.Pile->Push({product, false});
        // Decided at compile time by the generator type. For a plain generator this whole block
        // drops out, so a fishStock passed along with it has no effect.
        if constexpr (std::is_same_v<TGenerator, ProductGeneratorSushi>) {
            auto& in = engine.CreateObject("FishIn", &o);
            // The fish pile gets a child object with an id of its own. SavedCount reads the id
            // from the object it is given, so the fish are counted under fishInId and stay apart
            // from the count of finished goods.
            in.AddComponent<LevelObjectPersistenceIdProvider>(fishInId);
            auto& fishCount = SavedCount(in);
            rig.Input = &MakeStack(in);
            Platform::SetField(generator, "SushiProductPersistentComponentProvider",
                               Platform::Handle<ProductPersistentComponentProviderBase>(fishCount));
            Platform::SetField(generator, "SushiProductsStack", Platform::Handle<ItemsStacking::ProductsStack>(*rig.Input));
            Platform::SetField(generator, "FishPersistenceId", fish);
            rig.FishCount = fishCount.Get();
            rig.FishCount->SetValue(fishStock);
            for (int i = 0; i < fishStock; ++i) rig.Input->Push({fish, false});
        }
        // Last on purpose: by now the fields, both counts and both piles are in place, and Start
        // runs Init and Run at once.
        Start(generator);
        return rig;
    }
};

// Tests the amount calculation by itself, with no station or clock. The result is the configured
// amount cut down to the room left, which is the maximum minus the count.
TEST_F(ProductionTest, ProductionIsClampedTheEngineWay) {
    struct Case {
        int amount, maxAmount, count, expected;
    };
    // Above the maximum the upper bound falls below the lower one: nothing is made.
    const Case cases[] = {{3, 10, 0, 3}, {3, 10, 9, 1}, {3, 10, 10, 0}, {3, 10, 12, -2}, {0, 10, 0, 0}, {5, 0, 0, 0}};
    // At 9 of 10 the room is 1, so 3 becomes 1. At 12 of 10 the room is -2 and that negative
    // number is returned as it is, so a caller has to treat a result below zero as no production.
    // A maximum of 0 leaves no room even for an amount of 5.
    for (const auto& c : cases) {
        EXPECT_EQ(ProductGenerator::ProductionAmount(c.amount, c.maxAmount, c.count), c.expected)
            << c.amount << " of " << c.maxAmount << " at " << c.count;
    }
}

// Starts one short of the maximum, so the first tick at 1 s already has to cut its 3 items down to
// 1.
TEST_F(ProductionTest, AGeneratorFillsItsPileToTheMaximumAndWorksAgainWhenASenderTakes) {
    GeneratorConfig(printerId, 1.0f, 3, 10);
    auto rig = MakeGenerator(printerId, pass, 9);
    EXPECT_FALSE(rig.FullMarker->ActiveSelf()) << "not full at start";
    RunUntil(1.1);
    EXPECT_EQ(rig.Count->Value(), 10) << "clamped to the room left";
    EXPECT_EQ(rig.Pile->Count(), 10);
    EXPECT_TRUE(rig.FullMarker->ActiveSelf());
    RunUntil(2.1);
    EXPECT_EQ(rig.Count->Value(), 10) << "full: nothing more";
    // A sender sharing the count hands one out.
    rig.Count->SetValue(9);
    EXPECT_FALSE(rig.FullMarker->ActiveSelf()) << "works again at once";
    // Goes past the maximum without a production. The run to 4.1 covers further intervals of 1 s,
    // in which a room of -2 must neither add items nor pull the count down to 10.
    rig.Count->SetValue(12);
    RunUntil(4.1);
    EXPECT_EQ(rig.Count->Value(), 12) << "a count raised past the maximum elsewhere makes nothing";
}

TEST_F(ProductionTest, TheSushiGeneratorUsesOneFishPerProductionAndLowersItsFishCount) {
    GeneratorConfig(kitchenId, 1.0f, 2, 10);
    // Two fish and a yield of 2 per production: the tick at 1 s leaves 1 fish and 2 sushi, the
    // tick at 2 s leaves 0 fish and 4 sushi.
    auto rig = MakeGenerator<ProductGeneratorSushi>(kitchenId, sushi, 0, 2);
    RunUntil(2.1);
    EXPECT_EQ(rig.Count->Value(), 4) << "two productions of 2";
    EXPECT_EQ(rig.Pile->Count(), 4);
    EXPECT_EQ(rig.Input->Count(), 0);
    EXPECT_EQ(rig.FishCount->Value(), 0) << "the fish count follows the pile";
    // Two more intervals pass with room for 6 more sushi, so the lack of fish is the one thing
    // that can hold production back here.
    RunUntil(4.1);
    EXPECT_EQ(rig.Count->Value(), 4) << "no fish, no production";
}

TEST_F(ProductionTest, TheSushiInputMarkerShowsAtTheMaximumFishCount) {
    // The interval of 100 s keeps production out of this test, which runs no frame at all. The
    // maximum of 3 serves as the limit for the fish as well as for the finished goods.
    GeneratorConfig(kitchenId, 100.0f, 1, 3);
    auto rig = MakeGenerator<ProductGeneratorSushi>(kitchenId, sushi, 0, 3);
    EXPECT_TRUE(rig.InputFullMarker->ActiveSelf());
    // One fish below the limit turns the marker off, again without a frame in between.
    rig.FishCount->SetValue(2);
    EXPECT_FALSE(rig.InputFullMarker->ActiveSelf());
}

// Runs the cases one after another on the same engine. Converters of earlier cases are not
// destroyed and go on running, which does no harm because each case has its own id, config, piles
// and counts.
TEST_F(ProductionTest, AConverterConvertsOnlyWithEnoughInputAndRoomForItsWholeOutput) {
    // The After values hold once two intervals of 1 s have passed, and working is what the view
    // must report at that point.
    struct Case {
        const char* name;
        int from, to, outMax, in, out;
        int inAfter, outAfter;
        bool working;
    };
    // With 2 in and 2 out per conversion, 5 inputs go to 3 and then 1, which is too few for a
    // third, so the converter rests at 4 outputs. With 1 to 1, 5 inputs go to 3 and work
    // continues. With 4 of 5 outputs present and 2 due, 6 would exceed the limit, so nothing is
    // converted, not even in part.
    const Case cases[] = {
        {"input short", 3, 1, 10, 2, 0, 2, 0, false},
        {"one conversion, then idle", 3, 1, 10, 3, 0, 0, 1, false},
        {"two conversions and input left", 2, 2, 10, 5, 0, 1, 4, false},
        {"input left for more", 1, 1, 10, 5, 0, 3, 2, true},
        {"no room for the whole output", 1, 2, 5, 3, 4, 3, 4, false},
        {"output at its maximum", 1, 1, 5, 3, 5, 3, 5, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Raises n before it is used for the position below, so the first case gets guid number
        // 451 and stands at x = 50, the next 452 and x = 60.
        const auto id = LevelObjectPersistenceId::Create(c.name, TestGuid(450 + ++n));
        auto config = std::make_shared<Configs::ProductConverterConfig>();
        Configs::ProductSenderConfig outCapacity;
        // The output limit is not a field of the converter config itself but sits in the sender
        // config nested in it.
        Platform::SetField(outCapacity, "MaxAmount", c.outMax);
        Platform::SetField(*config, "Id", std::shared_ptr<const ::Brackwell::Utils::Persistence::ScriptableId>(id));
        Platform::SetField(*config, "ProductSender", outCapacity);
        Platform::SetField(*config, "Interval", 1.0f);
        Platform::SetField(*config, "FromAmount", c.from);
        Platform::SetField(*config, "ToAmount", c.to);
        AddConfig(config);
        auto& o = MakeStationObject(c.name, {40.0f + 10.0f * static_cast<float>(n), 0, 0}, id);
        auto& in = MakeStack(engine.CreateObject("In", &o));
        auto& out = MakeStack(engine.CreateObject("Out", &o));
        auto& view = o.AddComponent<ProductConverterView>();
        auto& converter = o.AddComponent<ProductConverter>();
        // The input and output names are put on child objects of their own, so neither shares an
        // object with another provider of the same type.
        Platform::SetField(converter, "InProductPersistenceIdProvider",
                           Platform::Handle<Products::ProductPersistenceIdProvider>(NameProduct(engine.CreateObject("InId", &o), fish)));
        Platform::SetField(converter, "OutProductPersistenceIdProvider",
                           Platform::Handle<Products::ProductPersistenceIdProvider>(NameProduct(engine.CreateObject("OutId", &o), sushi)));
        Platform::SetField(converter, "InProductsStack", Platform::Handle<ItemsStacking::ProductsStack>(in));
        Platform::SetField(converter, "OutProductsStack", Platform::Handle<ItemsStacking::ProductsStack>(out));
        Platform::SetField(converter, "View", Platform::Handle<ProductConverterView>(view));
        converter.Construct(persistence);
        // One saved object carries both counts of the converter, told apart by component type.
        // They are set before Start, together with matching piles, so that the first decision
        // already sees the stock of the case.
        auto object = persistence->Create(id);
        object->Add<Persistence::InProductPersistentComponent>()->SetValue(c.in);
        object->Add<Persistence::OutProductPersistentComponent>()->SetValue(c.out);
        for (int i = 0; i < c.in; ++i) in.Push({fish, false});
        for (int i = 0; i < c.out; ++i) out.Push({sushi, false});
        // The clock runs on from case to case, so the two intervals are measured from here and not
        // from zero.
        const double start = engine.GetTime().GameTime();
        Start(converter);
        // Checked before any frame: the converter must decide in Start whether it can work. For 3
        // inputs, 3 needed and 0 + 1 of 10 outputs that is yes; for 4 + 2 of 5 it is no.
        EXPECT_EQ(view.IsGenerating(), c.in >= c.from && c.out + c.to <= c.outMax);
        RunUntil(start + 2.1);
        EXPECT_EQ(object->First<Persistence::InProductPersistentComponent>()->Value(), c.inAfter);
        EXPECT_EQ(object->First<Persistence::OutProductPersistentComponent>()->Value(), c.outAfter);
        EXPECT_EQ(in.Count(), c.inAfter) << "the input pile follows its count";
        EXPECT_EQ(out.Count(), c.outAfter) << "the output pile follows its count";
        EXPECT_EQ(view.IsGenerating(), c.working);
    }
}

// Covers three initialisers that differ in which saved count they read, then an id with no save
// behind it, then a count beyond the pile limit.
TEST_F(ProductionTest, PileInitialisersRebuildPilesFromSavedCountsAndCreateNothing) {
    const auto plainId = LevelObjectPersistenceId::Create("Plain", TestGuid(470));
    const auto converterId = LevelObjectPersistenceId::Create("Converter", TestGuid(471));
    const auto missingId = LevelObjectPersistenceId::Create("Missing", TestGuid(472));
    persistence->Create(plainId)->Add<Persistence::ProductPersistentComponent>()->SetValue(3);
    // The input and output counts differ, 2 and 5, so an initialiser that read the wrong one of
    // the two would be noticed.
    auto converterObject = persistence->Create(converterId);
    converterObject->Add<Persistence::InProductPersistentComponent>()->SetValue(2);
    converterObject->Add<Persistence::OutProductPersistentComponent>()->SetValue(5);

    // Builds and starts one initialiser of type T and returns its pile, which stays with the
    // engine after the call. The type travels in an empty type_identity argument, since a template
    // lambda's type cannot be named directly in an ordinary call.
    auto make = [&]<class T>(std::type_identity<T>, const std::shared_ptr<const LevelObjectPersistenceId>& id, ProductRef product)
        -> ItemsStacking::ProductsStack& {
        auto& o = MakeStationObject("Initializer", {0, 0, 0}, id);
        auto& pile = MakeStack(engine.CreateObject("Pile", &o));
        auto& initializer = o.AddComponent<T>();
        Platform::SetField(initializer, "ProductsStack", Platform::Handle<ItemsStacking::ProductsStack>(pile));
        Platform::SetField(initializer, "ProductPersistenceIdProvider",
                           Platform::Handle<Products::ProductPersistenceIdProvider>(NameProduct(o, product)));
        initializer.Construct(persistence);
        Start(initializer);
        return pile;
    };
    EXPECT_EQ(make(std::type_identity<ProductsStackInitializer>{}, plainId, pass).CountOf(pass), 3);
    EXPECT_EQ(make(std::type_identity<InProductsStackInitializer>{}, converterId, fish).CountOf(fish), 2);
    EXPECT_EQ(make(std::type_identity<OutProductsStackInitializer>{}, converterId, sushi).CountOf(sushi), 5);
    // An id without a saved object gives an empty pile, and the lookup after it confirms that
    // reading did not add an object to the save.
    EXPECT_EQ(make(std::type_identity<ProductsStackInitializer>{}, missingId, pass).Count(), 0);
    std::shared_ptr<::Brackwell::Utils::Persistence::PersistentObject> none;
    EXPECT_FALSE(persistence->TryGet(missingId, none)) << "an initialiser creates no saved object";

    // A damaged save's count far past anything a station reaches starts the
    // pile at its limit, with the count brought down to match.
    const auto hugeId = LevelObjectPersistenceId::Create("Huge", TestGuid(473));
    // Keeps hold of the count itself, so the check after the rebuild reads what was written back
    // and not a second copy.
    auto huge = persistence->Create(hugeId)->Add<Persistence::ProductPersistentComponent>();
    huge->SetValue(92'285'142);
    EXPECT_EQ(make(std::type_identity<ProductsStackInitializer>{}, hugeId, pass).CountOf(pass),
              ProductsStackInitializer::MaxPileItems);
    // Lowering the pile alone would leave pile and count apart from the first moment on, so the
    // saved count has to come down too.
    EXPECT_EQ(huge->Value(), ProductsStackInitializer::MaxPileItems);
}

TEST_F(ProductionTest, ARuntimeCountStartsAtZeroEveryTimeAndIsNeverSaved) {
    auto& o = engine.CreateObject("Runtime");
    auto& provider = o.AddComponent<RuntimeProductPersistentComponentProvider>();
    auto first = provider.Get();
    first->SetValue(4);
    // Compares pointers, not values: repeated calls must hand out the same count, or users of one
    // provider would drift apart.
    EXPECT_EQ(provider.Get(), first);
    // Copied while the original stands at 4, so a copy that took over or shared the count would
    // show 4 instead of 0.
    auto& copy = engine.Instantiate(o);
    EXPECT_EQ(copy.GetComponent<RuntimeProductPersistentComponentProvider>()->Get()->Value(), 0);
    EXPECT_TRUE(persistence->Objects.empty());
}

TEST_F(ProductionTest, AFishPointTakesOneFishPerWaitOfTheGivingCharacter) {
    auto& o = MakeStationObject("FishPoint", {0, 0, 0}, LevelObjectPersistenceId::Create("FishPoint", TestGuid(480)));
    auto& zone = MakeZone(o);
    auto& pile = MakeStack(engine.CreateObject("Pile", &o));
    auto& point = o.AddComponent<FishExchanger>();
    Platform::SetField(point, "ProductPersistenceIdProvider", Platform::Handle<Products::ProductPersistenceIdProvider>(NameProduct(o, fish)));
    Platform::SetField(point, "ProductsStack", Platform::Handle<ItemsStacking::ProductsStack>(pile));
    Platform::SetField(point, "Trigger", Platform::Handle<FishExchanger::Zone>(zone));
    // The fourth argument is the receive interval and the fifth the send interval. Slow differs
    // from Quick in the receive interval alone, 3 s against 1 s, so the waits checked below show
    // that the point goes by that one. All three stand within half a unit of the centre of a zone
    // 2 units wide.
    auto& quick = MakeCharacter("Quick", {0, 0, 0}, passengerType, 1.0f, 1.0f);
    auto& slow = MakeCharacter("Slow", {0.5f, 0, 0}, passengerType, 3.0f, 1.0f);
    auto& empty = MakeCharacter("Empty", {-0.5f, 0, 0}, passengerType, 0.1f, 1.0f);
    Give(quick, fish, 3);
    Give(slow, fish, 3);
    // Pushed after the fish, so the boarding pass lies on top and must not stop the point from
    // taking a fish, nor be taken itself.
    Give(slow, pass, 1);
    Start(point);
    // Well inside the 1 s wait after the first fish. A wait kept per character would already have
    // let Slow give as well.
    RunUntil(0.5);
    EXPECT_EQ(pile.Count(), 1) << "one fish for the whole point, from whoever the zone names first";
    EXPECT_FALSE(point.CanGive());
    EXPECT_EQ(Carried(empty, fish), 0);
    RunUntil(5.5);
    // Quick gives at 0, waits 1 s and is named first again at every stay: it
    // gives at about 0, 1 and 2 and then has no fish; Slow gives next and the
    // point waits Slow's 3 s.
    EXPECT_EQ(Carried(quick, fish), 0);
    EXPECT_EQ(Carried(slow, fish), 2);
    EXPECT_EQ(Carried(slow, pass), 1) << "only fish are taken";
    EXPECT_EQ(pile.Count(), 4);
    RunUntil(6.5);
    EXPECT_EQ(pile.Count(), 5) << "after Slow's 3 s wait";
    // The point's wait ends with it: destroying it mid-wait leaves nothing running.
    engine.Destroy(o);
    RunFor(4);
    EXPECT_EQ(Carried(slow, fish), 1);
}

TEST_F(ProductionTest, ASaveRestartAndRebuildKeepEveryCount) {
    GeneratorConfig(printerId, 0.5f, 1, 6);
    auto& player = MakePlayer(Away, 0.25f, 1.0f, 3);
    // The same value SavedValue returns when it finds no count, so a number of 3 or more later
    // proves that it was really read.
    int saved = -1;
    {
        // The printer as the content lays it out: a generator and a sender on
        // one object, one saved count, one pile.
        auto rig = MakeGenerator(printerId, pass, 0);
        auto& zone = MakeZone(*rig.Object);
        auto& sender = rig.Object->AddComponent<ProductSender>();
        Platform::SetField(sender, "ProductPersistentComponentProvider",
                           Platform::Handle<ProductPersistentComponentProviderBase>(rig.Object->GetComponent<ProductPersistentComponentProvider>()));
        Platform::SetField(sender, "ProductPersistenceIdProvider",
                           Platform::Handle<Products::ProductPersistenceIdProvider>(rig.Object->GetComponent<Products::ProductPersistenceIdProvider>()));
        Platform::SetField(sender, "ProductsStack", Platform::Handle<ItemsStacking::ProductsStack>(*rig.Pile));
        Platform::SetField(sender, "Trigger", Platform::Handle<ProductSender::Zone>(zone));
        sender.Construct(wallet, pools, broker, playerService);
        Start(sender);
        // One item every 0.5 s reaches the maximum of 6 at 3 s.
        RunUntil(3.1);
        EXPECT_EQ(rig.Count->Value(), 6) << "the pile grew to its maximum";
        // In the zone from 3.1 to 4.1 s. At one item per 0.25 s the time would allow more than 3,
        // so the capacity is what ends the pick-up.
        Place(player, rig.Object->GetTransform().Position());
        RunUntil(4.1);
        Place(player, Away);
        RunUntil(4.3);
        EXPECT_EQ(Carried(player, pass), 3) << "the player picked up as many as it can carry";
        saved = SavedValue(printerId);
        EXPECT_EQ(rig.Pile->Count(), saved) << "generator and sender keep the shared pile and count equal";
        // A lower bound only: 6 less the 3 taken leaves 3, and the generator refills meanwhile, by
        // an amount that depends on which frames the ticks fall in.
        EXPECT_GE(saved, 3);
        engine.Destroy(*rig.Object);
        // Lets a frame pass after the destroy before anything new is built on the same saved id.
        engine.Step(Dt);
    }
    // The next launch: the same save, new station objects, the pile rebuilt.
    auto& o = MakeStationObject("Initializer", {0, 0, 0}, printerId);
    auto& pile = MakeStack(engine.CreateObject("Pile", &o));
    auto& initializer = o.AddComponent<ProductsStackInitializer>();
    Platform::SetField(initializer, "ProductsStack", Platform::Handle<ItemsStacking::ProductsStack>(pile));
    Platform::SetField(initializer, "ProductPersistenceIdProvider", Platform::Handle<Products::ProductPersistenceIdProvider>(NameProduct(o, pass)));
    initializer.Construct(persistence);
    Start(initializer);
    EXPECT_EQ(pile.Count(), saved) << "the pile is what the save counts";
    // Rebuilding only shows what is already counted. Were the items added to the count as they are
    // pushed, it would double at each launch.
    EXPECT_EQ(SavedValue(printerId), saved);
}

} // namespace
} // namespace Brackwell::Dockmere::Level::Testing

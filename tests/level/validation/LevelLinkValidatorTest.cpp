// The level's link check over a small level built in code as a scene file
// would lay it out: a pass printer (generator, sender and pile initialiser on
// one plain count), a kitchen (converter with its input initialiser, and a
// desk whose sender and initialiser share the converter's output count) and a
// spend spot holding the kitchen back. Each case breaks one link and expects
// the issue naming its file, object and field.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/level/LevelObjectPersistenceIdProvider.hpp"
#include "level/level/LevelService.hpp"
#include "level/stations/IProductRecycleService.hpp"
#include "level/stations/InProductsStackInitializer.hpp"
#include "level/stations/OutProductPersistentComponentProvider.hpp"
#include "level/stations/OutProductsStackInitializer.hpp"
#include "level/stations/ProductConverter.hpp"
#include "level/stations/ProductGenerator.hpp"
#include "level/stations/ProductPersistentComponentProvider.hpp"
#include "level/stations/ProductSender.hpp"
#include "level/stations/ProductsStackInitializer.hpp"
#include "level/unlockers/ProductSpendUnlockerCore.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "level/unlockers/UnlockerActivationView.hpp"
#include "level/unlockers/UnlockerPersistenceIdProvider.hpp"
#include "level/validation/LevelLinkValidator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/text/Guid.hpp"
#include "shell/products/ProductPersistenceIdProvider.hpp"
#include "shell/settings/CharacterConfig.hpp"
#include "shell/settings/CharacterId.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "shell/settings/CustomerGeneratorConfig.hpp"
#include "shell/settings/DepartureAreaConfig.hpp"
#include "shell/settings/ProductConverterConfig.hpp"
#include "shell/settings/ProductGeneratorConfig.hpp"
#include "shell/settings/ProductSpendUnlockerConfig.hpp"
#include "tests/level/LevelDoubles.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace Brackwell::Dockmere::Level {
namespace {

using namespace Brackwell::Platform;
using ItemsStacking::ProductsStack;
using Products::ProductPersistenceId;
using Products::ProductPersistenceIdProvider;
using ::Brackwell::Utils::Persistence::ScriptableId;

// Pads n to twelve digits, so 10 ends the GUID in 000000000010. The text is 36 characters and its
// terminator, which fits the 40 bytes. The parse result is dereferenced at once, so the pattern
// must stay a well-formed GUID and n must not be negative. Equal numbers give equal GUIDs, so ids
// meant to differ within one test need different numbers.
Guid TestGuid(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "7e570000-0000-4000-8000-%012d", n);
    return *Guid::TryParse(text);
}

// Stands in for the recycling lists with a plain list that a test can fill. A product counts as
// recyclable when an entry in it compares equal.
class SetRecycling : public IProductRecycleService {
public:
    bool CanRecycle(const ProductPersistenceId& product) const override {
        for (const auto& p : Products)
            if (p->Equals(&product)) return true;
        return false;
    }
    // Does nothing, as these tests only ask whether a product can be recycled.
    void RecycleIfPossible(const ProductPersistenceId&, int) override {}
    std::vector<std::shared_ptr<const ProductPersistenceId>> Products;
};

// Holds a level that passes the check. A test changes one or more links or configs and then calls
// Validate. GoogleTest makes a new fixture for each test, so a break in one cannot reach the next.
// The members are public because the lambdas in BrokenLinks reach them from outside the class.
class LevelLinkValidatorTest : public ::testing::Test {
public:
    void SetUp() override {
        // The scene's own build step is empty, since the builders below create the objects in
        // code. If the load does not finish, the assertion ends SetUp before anything is built.
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        // Object paths in the expected issues start at this name, as in Level/Printer, so renaming
        // it breaks those expectations.
        root = &engine.CreateObject("Level");
        BuildPrinter();
        BuildKitchen();
        // Must come after BuildKitchen, because the spot takes the kitchen and converter pointers
        // that it sets.
        BuildSpot();
        // The order matters: cases replace or erase configs by index, and expected issues name
        // them as Configs[0] to Configs[3]. A config that a test appends to these four becomes
        // Configs[4].
        configs = {Config<Configs::ProductGeneratorConfig>(printerId, {{"Interval", 1.0f}}, {{"Amount", 1}, {"MaxAmount", 10}}),
                   Config<Configs::ProductConverterConfig>(kitchenId, {{"Interval", 2.0f}}, {{"FromAmount", 1}, {"ToAmount", 1}}),
                   Config<Configs::ProductSpendUnlockerConfig>(spotId, {}, {{"Amount", 50}}),
                   Config<Configs::CharacterConfig>(playerId, {{"ReceiveProductInterval", 0.1f}, {"SendProductInterval", 0.1f}}, {})};
        // Luggage and money are left out on purpose. Luggage must then raise an issue when it lies
        // in a pile, while money must pass as a currency.
        recycling.Products = {pass, fish, sushi};
    }

    // Builds a config of type T by field name. Floats and ints come in separate lists so that each
    // value reaches SetField with its own type. The result is not const, so a caller can set
    // further fields before adding it to configs.
    template <class T>
    std::shared_ptr<T> Config(std::shared_ptr<const ScriptableId> id, std::vector<std::pair<std::string, float>> floats,
                              std::vector<std::pair<std::string, int>> ints) {
        auto config = std::make_shared<T>();
        SetField(*config, "Id", std::move(id));
        for (const auto& [key, value] : floats) SetField(*config, key, value);
        for (const auto& [key, value] : ints) SetField(*config, key, value);
        return config;
    }

    // Puts a product provider on the given object and returns it, so that several components can
    // be wired to the same one and agree on the product.
    ProductPersistenceIdProvider& Product(GameObject& on, std::shared_ptr<const ProductPersistenceId> product) {
        auto& provider = on.AddComponent<ProductPersistenceIdProvider>();
        SetField(provider, "Id", std::move(product));
        return provider;
    }

    // Puts the whole printer on one object. Generator and sender share one count, one product
    // provider and one pile, and the initialiser uses the same pile and product.
    void BuildPrinter() {
        GameObject& o = engine.CreateObject("Printer", root);
        // The pointer is kept because cases also use it to reach the printer's object and the
        // other components there.
        printerIdProvider = &o.AddComponent<LevelObjectPersistenceIdProvider>(printerId);
        auto& product = Product(o, pass);
        auto& stack = o.AddComponent<ProductsStack>();
        auto& count = o.AddComponent<ProductPersistentComponentProvider>();
        // Only the count is given the id provider explicitly. The generator and sender on this
        // object get no PersistenceIdProvider here, and the unbroken level is still expected to
        // pass.
        SetField(count, "PersistenceIdProvider", Handle<LevelObjectPersistenceIdProvider>(printerIdProvider));
        printerGenerator = &o.AddComponent<ProductGenerator>();
        printerSender = &o.AddComponent<ProductSender>();
        // Generic because the generator and the sender are different types with the same three
        // field names. Wiring both through it keeps them in agreement until a case changes one of
        // them.
        auto wire = [&](auto& station) {
            SetField(station, "ProductPersistentComponentProvider", Handle<ProductPersistentComponentProviderBase>(count));
            SetField(station, "ProductPersistenceIdProvider", Handle<ProductPersistenceIdProvider>(product));
            SetField(station, "ProductsStack", Handle<ProductsStack>(stack));
        };
        wire(*printerGenerator);
        wire(*printerSender);
        printerInitialiser = &o.AddComponent<ProductsStackInitializer>();
        SetField(*printerInitialiser, "ProductsStack", Handle<ProductsStack>(stack));
        SetField(*printerInitialiser, "ProductPersistenceIdProvider", Handle<ProductPersistenceIdProvider>(product));
    }

    // Fish goes in and sushi comes out. The converter sits on the kitchen object, while the In and
    // Out children hold a pile and a product each. The desk, another child, works on the Out pile
    // under the kitchen's id.
    void BuildKitchen() {
        kitchen = &engine.CreateObject("Kitchen", root);
        kitchenIdProvider = &kitchen->AddComponent<LevelObjectPersistenceIdProvider>(kitchenId);
        GameObject& in = engine.CreateObject("In", kitchen);
        GameObject& out = engine.CreateObject("Out", kitchen);
        auto& inProduct = Product(in, fish);
        auto& outProduct = Product(out, sushi);
        auto& inStack = in.AddComponent<ProductsStack>();
        auto& outStack = out.AddComponent<ProductsStack>();
        // The converter gets products and piles but no count provider. Its counts are tied to it
        // through the kitchen id, which is why the desk's count has to carry that same id.
        converter = &kitchen->AddComponent<ProductConverter>();
        SetField(*converter, "InProductPersistenceIdProvider", Handle<ProductPersistenceIdProvider>(inProduct));
        SetField(*converter, "OutProductPersistenceIdProvider", Handle<ProductPersistenceIdProvider>(outProduct));
        SetField(*converter, "InProductsStack", Handle<ProductsStack>(inStack));
        SetField(*converter, "OutProductsStack", Handle<ProductsStack>(outStack));
        // Shares the converter's input pile and input product. Pointing it at the Out pair would
        // rebuild the wrong pile.
        auto& inInitialiser = kitchen->AddComponent<InProductsStackInitializer>();
        SetField(inInitialiser, "ProductsStack", Handle<ProductsStack>(inStack));
        SetField(inInitialiser, "ProductPersistenceIdProvider", Handle<ProductPersistenceIdProvider>(inProduct));

        // The desk hands the converter's output out and rebuilds it from the output count.
        desk = &engine.CreateObject("Desk", kitchen);
        auto& count = desk->AddComponent<OutProductPersistentComponentProvider>();
        // The desk has no id provider of its own, so its count, sender and initialiser are each
        // pointed at the kitchen's. Clearing the kitchen's id therefore breaks these references
        // too, and two cases below rely on that.
        SetField(count, "PersistenceIdProvider", Handle<LevelObjectPersistenceIdProvider>(kitchenIdProvider));
        deskSender = &desk->AddComponent<ProductSender>();
        SetField(*deskSender, "PersistenceIdProvider", Handle<LevelObjectPersistenceIdProvider>(kitchenIdProvider));
        SetField(*deskSender, "ProductPersistentComponentProvider", Handle<ProductPersistentComponentProviderBase>(count));
        // The same provider as the converter's output, so both stations name sushi for the count
        // they share.
        SetField(*deskSender, "ProductPersistenceIdProvider", Handle<ProductPersistenceIdProvider>(outProduct));
        SetField(*deskSender, "ProductsStack", Handle<ProductsStack>(outStack));
        deskInitialiser = &desk->AddComponent<OutProductsStackInitializer>();
        SetField(*deskInitialiser, "PersistenceIdProvider", Handle<LevelObjectPersistenceIdProvider>(kitchenIdProvider));
        SetField(*deskInitialiser, "ProductsStack", Handle<ProductsStack>(outStack));
        SetField(*deskInitialiser, "ProductPersistenceIdProvider", Handle<ProductPersistenceIdProvider>(outProduct));
    }

    // Needs the kitchen to exist. The unlocker and its price component sit on Spot itself, with
    // Zone and Activation as children, so switching Spot or its parent Level would switch the
    // unlocker as well.
    void BuildSpot() {
        spot = &engine.CreateObject("Spot", root);
        spot->AddComponent<UnlockerPersistenceIdProvider>(spotId);
        spot->AddComponent<ProductSpendUnlockerCore>();
        zone = &engine.CreateObject("Zone", spot);
        GameObject& views = engine.CreateObject("Activation", spot);
        activation = &views.AddComponent<UnlockerActivationView>();
        // The first list is GosWhenNotLocking and the second GosWhenLocking, as the field names in
        // the expected issues show. The kitchen is therefore tied to the unlocked state and the
        // zone to the locked one. Neither list holds Spot or an object above it.
        activation->SetObjects({Handle<GameObject>(kitchen)}, {Handle<GameObject>(zone)});
        unlocker = &spot->AddComponent<Unlocker>();
        // The first list becomes TargetObjects, whose positions appear in issues, so the converter
        // is TargetObjects[0].
        unlocker->SetTargets({Handle<LevelObjectBehaviourBase>(converter)}, {Handle<UnlockerStateView>(activation)});
    }

    // Runs the check on the level as it stands now. The config data is built afresh from configs
    // on each call, so changes a test makes to that vector beforehand are seen.
    std::vector<LevelLinkIssue> Validate() {
        configsData = std::make_shared<Configs::ConfigsData>(configs);
        LevelLinkInputs inputs;
        // A raw pointer, kept valid by the configsData member, which holds the data beyond this
        // call.
        inputs.Configs = configsData.get();
        inputs.CanRecycle = [this](const ProductPersistenceId& id) { return recycling.CanRecycle(id); };
        // Money is the one currency here. It is not in the recycling list, so this answer is what
        // lets a pile of money pass.
        inputs.IsCurrency = [this](const ProductPersistenceId& id) { return id.Equals(money.get()); };
        return LevelLinkValidator::Validate(*root, inputs);
    }

    // Lists the issues one per line for failure messages, so a failing test shows what the check
    // did report.
    static std::string Describe(const std::vector<LevelLinkIssue>& issues) {
        std::string out;
        for (const auto& issue : issues) out += (issue.IsError ? "  error: " : "  warning: ") + issue.ToString() + "\n";
        return out;
    }

    // Declared first and so destroyed last, after the members below. The raw pointers further down
    // refer to objects and components made through it and own nothing.
    Engine engine;
    GameObject* root = nullptr;
    // Messages quote the id's name, not the object's: this id is 'PassPrinter' while its object is
    // Level/Printer. For the kitchen the two names happen to match.
    std::shared_ptr<const LevelObjectPersistenceId> printerId = LevelObjectPersistenceId::Create("PassPrinter", TestGuid(1));
    std::shared_ptr<const LevelObjectPersistenceId> kitchenId = LevelObjectPersistenceId::Create("Kitchen", TestGuid(2));
    std::shared_ptr<const UnlockerPersistenceId> spotId = UnlockerPersistenceId::Create("KitchenUnlock", TestGuid(3));
    // No object in the level carries this id, yet the intact level is expected to give no warning
    // about the player's config.
    std::shared_ptr<const ScriptableId> playerId = Gameplay::Characters::CharacterId::Create("Player", TestGuid(4));
    std::shared_ptr<const ProductPersistenceId> pass = ProductPersistenceId::Create("BoardingPass", TestGuid(10));
    std::shared_ptr<const ProductPersistenceId> fish = ProductPersistenceId::Create("Fish", TestGuid(11));
    std::shared_ptr<const ProductPersistenceId> sushi = ProductPersistenceId::Create("Sushi", TestGuid(12));
    // Used in no pile of the intact level and absent from the recycling list. One case puts it
    // into the printer to provoke the recycling issue.
    std::shared_ptr<const ProductPersistenceId> luggage = ProductPersistenceId::Create("Luggage", TestGuid(13));
    std::shared_ptr<const ProductPersistenceId> money = ProductPersistenceId::Create("Money", TestGuid(14));

    // These pointers are null until SetUp has run the builders, and cases use them to reach the
    // component they break.
    LevelObjectPersistenceIdProvider* printerIdProvider = nullptr;
    ProductGenerator* printerGenerator = nullptr;
    ProductSender* printerSender = nullptr;
    ProductsStackInitializer* printerInitialiser = nullptr;
    GameObject* kitchen = nullptr;
    LevelObjectPersistenceIdProvider* kitchenIdProvider = nullptr;
    ProductConverter* converter = nullptr;
    GameObject* desk = nullptr;
    ProductSender* deskSender = nullptr;
    OutProductsStackInitializer* deskInitialiser = nullptr;
    GameObject* spot = nullptr;
    GameObject* zone = nullptr;
    UnlockerActivationView* activation = nullptr;
    Unlocker* unlocker = nullptr;
    std::vector<std::shared_ptr<const Configs::ConfigBase>> configs;
    std::shared_ptr<Configs::ConfigsData> configsData;
    SetRecycling recycling;
};

// The baseline for the other cases: with no break, neither an error nor a warning may appear. If
// this fails, an issue found elsewhere may not come from that case's break.
TEST_F(LevelLinkValidatorTest, AWellWiredLevelHasNoIssue) {
    const auto issues = Validate();
    EXPECT_TRUE(issues.empty()) << Describe(issues);
}

// One case of the table: a change to the intact level and the issue it must produce.
struct BrokenLink {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    std::string Name;
    std::function<void(LevelLinkValidatorTest&)> Break;
    bool IsError;
    std::string File;
    // Either the path of a scene object from Level down, or the config's position and id name,
    // such as Configs[2] (KitchenUnlock).
    std::string Object;
    std::string Field;
    // Needs to be only a part of the message, so wording outside it can change without failing the
    // case.
    std::string MessagePart;
};

// The table is built before any fixture exists, so its lambdas may not touch a level here. Each
// receives the running test's fixture when the case is executed.
std::vector<BrokenLink> BrokenLinks() {
    using T = LevelLinkValidatorTest;
    auto cast = [](T& t) -> T& { return t; };
    return {
        {"AnInitialiserReadingACountNoStationKeeps",
         [cast](LevelLinkValidatorTest& b) {
             T& t = cast(b);
             // An output initialiser on the printer, whose stations keep a plain count only.
             GameObject& shelf = t.engine.CreateObject("Shelf", &t.printerIdProvider->GetGameObject());
             auto& init = shelf.AddComponent<OutProductsStackInitializer>();
             SetField(init, "PersistenceIdProvider", Handle<LevelObjectPersistenceIdProvider>(t.printerIdProvider));
             // The pile and the product are the printer's own and valid, which leaves the kind of
             // count as the only thing at odds.
             SetField(init, "ProductsStack", Handle<ProductsStack>(t.printerIdProvider->GetGameObject().GetComponent<ProductsStack>()));
             SetField(init, "ProductPersistenceIdProvider",
                      Handle<ProductPersistenceIdProvider>(t.printerIdProvider->GetGameObject().GetComponent<ProductPersistenceIdProvider>()));
         },
         true, "scenes/Main.json", "Level/Printer/Shelf", "OutProductsStackInitializer.ProductPersistenceIdProvider",
         "reads the output count (OutProductPersistentComponent) of id 'PassPrinter', which no station keeps"},
        {"AnInitialiserWithoutAPile",
         [cast](LevelLinkValidatorTest& b) { SetField(*cast(b).printerInitialiser, "ProductsStack", Handle<ProductsStack>()); },
         true, "scenes/Main.json", "Level/Printer", "ProductsStackInitializer.ProductsStack", "no pile is set"},
        {"AnInitialiserWithoutAProduct",
         [cast](LevelLinkValidatorTest& b) {
             SetField(*cast(b).deskInitialiser, "ProductPersistenceIdProvider", Handle<ProductPersistenceIdProvider>());
         },
         true, "scenes/Main.json", "Level/Kitchen/Desk", "OutProductsStackInitializer.ProductPersistenceIdProvider",
         "is not set"},
        {"StationsSharingACountDisagreeOnItsProduct",
         [cast](LevelLinkValidatorTest& b) {
             T& t = cast(b);
             // The fish provider goes on a new child object, so the printer's own provider stays
             // as it is. Only the sender is pointed at the new one. The generator still names
             // BoardingPass for the shared count, and the sender is the one reported.
             GameObject& other = t.engine.CreateObject("OtherProduct", &t.printerSender->GetGameObject());
             SetField(*t.printerSender, "ProductPersistenceIdProvider", Handle<ProductPersistenceIdProvider>(t.Product(other, t.fish)));
         },
         true, "scenes/Main.json", "Level/Printer", "ProductSender.ProductPersistenceIdProvider",
         "which keeps 'BoardingPass' in it, but names 'Fish'"},
        {"APlainReceiverOnAConvertersId",
         [cast](LevelLinkValidatorTest& b) {
             T& t = cast(b);
             // Goods handed in here would land in a count the kitchen never reads.
             GameObject& intake = t.engine.CreateObject("Intake", t.kitchen);
             auto& count = intake.AddComponent<ProductPersistentComponentProvider>();
             SetField(count, "PersistenceIdProvider", Handle<LevelObjectPersistenceIdProvider>(t.kitchenIdProvider));
             auto& sender = intake.AddComponent<ProductSender>();
             SetField(sender, "PersistenceIdProvider", Handle<LevelObjectPersistenceIdProvider>(t.kitchenIdProvider));
             SetField(sender, "ProductPersistentComponentProvider", Handle<ProductPersistentComponentProviderBase>(count));
             // Fish is what the kitchen takes in, so the product is right and the issue can only
             // be about the count. The plain count under the kitchen's id is separate from the
             // converter's input count.
             SetField(sender, "ProductPersistenceIdProvider", Handle<ProductPersistenceIdProvider>(t.Product(intake, t.fish)));
         },
         true, "scenes/Main.json", "Level/Kitchen/Intake", "ProductSender.ProductPersistenceIdProvider",
         "keeps the plain count (ProductPersistentComponent) of id 'Kitchen', which the converter Level/Kitchen does not read"},
        {"AnOutputSenderOnAnIdWithoutAConverter",
         [cast](LevelLinkValidatorTest& b) {
             T& t = cast(b);
             GameObject& shelf = t.engine.CreateObject("Shelf", &t.printerIdProvider->GetGameObject());
             // The mirror of the intake case: here the count is of the output kind, but the id
             // belongs to a printer, which has no converter.
             auto& count = shelf.AddComponent<OutProductPersistentComponentProvider>();
             SetField(count, "PersistenceIdProvider", Handle<LevelObjectPersistenceIdProvider>(t.printerIdProvider));
             auto& sender = shelf.AddComponent<ProductSender>();
             SetField(sender, "PersistenceIdProvider", Handle<LevelObjectPersistenceIdProvider>(t.printerIdProvider));
             SetField(sender, "ProductPersistentComponentProvider", Handle<ProductPersistentComponentProviderBase>(count));
             SetField(sender, "ProductPersistenceIdProvider",
                      Handle<ProductPersistenceIdProvider>(t.printerIdProvider->GetGameObject().GetComponent<ProductPersistenceIdProvider>()));
         },
         true, "scenes/Main.json", "Level/Printer/Shelf", "ProductSender.ProductPersistenceIdProvider",
         "keeps the output count (OutProductPersistentComponent) of id 'PassPrinter', but no converter has that id (Level/Printer keeps its plain count)"},
        {"AnIdProviderWithoutAnId",
         [cast](LevelLinkValidatorTest& b) {
             // A null id on the provider itself. The issue expected here is the one at the
             // provider, while the next case makes the same change and looks for the one at a
             // reference to it.
             SetField(*cast(b).kitchenIdProvider, "Id", std::shared_ptr<const LevelObjectPersistenceId>());
         },
         true, "scenes/Main.json", "Level/Kitchen", "LevelObjectPersistenceIdProvider.Id", "is not set"},
        {"AReferenceToAnIdProviderWithoutAnId",
         [cast](LevelLinkValidatorTest& b) {
             // The desk's reference is set and leads to a provider, but that provider has no id.
             // This must be told apart from a reference that is itself unset, so the message names
             // Level/Kitchen.
             SetField(*cast(b).kitchenIdProvider, "Id", std::shared_ptr<const LevelObjectPersistenceId>());
         },
         true, "scenes/Main.json", "Level/Kitchen/Desk", "ProductSender.PersistenceIdProvider",
         "names 'Level/Kitchen', whose Id is not set"},
        {"AStationWithoutItsCountProvider",
         [cast](LevelLinkValidatorTest& b) {
             SetField(*cast(b).printerSender, "ProductPersistentComponentProvider", Handle<ProductPersistentComponentProviderBase>());
         },
         true, "scenes/Main.json", "Level/Printer", "ProductSender.ProductPersistentComponentProvider", "is not set"},
        {"ALevelObjectWithoutAnyId",
         [cast](LevelLinkValidatorTest& b) {
             T& t = cast(b);
             GameObject& stray = t.engine.CreateObject("Stray", t.root);
             // The object gets no id provider and the component no reference to one, so there is
             // nothing to take an id from.
             stray.AddComponent<Testing::RecordingObject>();
         },
         true, "scenes/Main.json", "Level/Stray", "RecordingObject.PersistenceIdProvider", "names no id"},
        {"APileProductNoRecyclingListHolds",
         [cast](LevelLinkValidatorTest& b) {
             T& t = cast(b);
             // Changes the id inside the provider that generator, sender and initialiser share.
             // They still agree on the product, so no disagreement is reported and the recycling
             // issue stands out.
             SetField(*t.printerIdProvider->GetGameObject().GetComponent<ProductPersistenceIdProvider>(), "Id", t.luggage);
         },
         true, "scenes/Main.json", "Level/Printer", "ProductGenerator.ProductPersistenceIdProvider",
         "'Luggage' is in neither recycling list"},
        {"ANegativeUnlockPrice",
         [cast](LevelLinkValidatorTest& b) {
             T& t = cast(b);
             // Replaces the whole entry, as the vector holds pointers to const configs. The id
             // stays the same, so the spot still finds its config and only the price is wrong.
             t.configs[2] = t.Config<Configs::ProductSpendUnlockerConfig>(t.spotId, {}, {{"Amount", -5}});
         },
         true, "data/ConfigsData.json", "Configs[2] (KitchenUnlock)", "ProductSpendUnlockerConfig.Amount",
         "the price -5 is below 0"},
        {"AGeneratorWithoutInterval",
         [cast](LevelLinkValidatorTest& b) {
             T& t = cast(b);
             // Zero is the boundary: the interval must be strictly above it. The message prints
             // 0.0f as 0.
             t.configs[0] = t.Config<Configs::ProductGeneratorConfig>(t.printerId, {{"Interval", 0.0f}}, {{"Amount", 1}, {"MaxAmount", 10}});
         },
         true, "data/ConfigsData.json", "Configs[0] (PassPrinter)", "ProductGeneratorConfig.Interval", "0 must be above 0"},
        {"ACharacterHandingOverWithoutInterval",
         [cast](LevelLinkValidatorTest& b) {
             T& t = cast(b);
             // The receiving interval stays valid at 0.1, so the issue has to name the sending
             // field.
             t.configs[3] = t.Config<Configs::CharacterConfig>(t.playerId, {{"ReceiveProductInterval", 0.1f}, {"SendProductInterval", 0.0f}}, {});
         },
         true, "data/ConfigsData.json", "Configs[3] (Player)", "CharacterConfig.SendProductInterval", "0 must be above 0"},
        {"AStationWithoutItsConfig",
         [cast](LevelLinkValidatorTest& b) { cast(b).configs.erase(cast(b).configs.begin() + 1); },
         true, "scenes/Main.json", "Level/Kitchen", "ProductConverter.PersistenceIdProvider",
         "id 'Kitchen' has no config in data/ConfigsData.json (it needs a ProductConverterConfig)"},
        {"AStationWithAConfigOfAnotherKind",
         [cast](LevelLinkValidatorTest& b) {
             T& t = cast(b);
             // The id still finds a config, but one for a converter. The expected issue is about
             // its kind, unlike the case above where the id finds none.
             t.configs[0] = t.Config<Configs::ProductConverterConfig>(t.printerId, {{"Interval", 1.0f}}, {{"FromAmount", 1}, {"ToAmount", 1}});
         },
         true, "scenes/Main.json", "Level/Printer", "ProductGenerator.PersistenceIdProvider",
         "is a ProductConverterConfig, not a ProductGeneratorConfig"},
        {"AConfigNoObjectUsesIsAWarning",
         [cast](LevelLinkValidatorTest& b) {
             T& t = cast(b);
             // The fifth entry, hence Configs[4]. Its GUID, number 40, is on no object in the
             // level. The level can run without this config being used, so a warning is expected
             // and not an error.
             t.configs.push_back(t.Config<Configs::ProductGeneratorConfig>(
                 LevelObjectPersistenceId::Create("OldPrinter", TestGuid(40)), {{"Interval", 1.0f}}, {{"Amount", 1}, {"MaxAmount", 1}}));
         },
         false, "data/ConfigsData.json", "Configs[4] (OldPrinter)", "ProductGeneratorConfig.Id",
         "no object in the scene carries the id 'OldPrinter'"},
        {"AnUnlockerHoldingItselfBack",
         [cast](LevelLinkValidatorTest& b) {
             T& t = cast(b);
             auto& own = t.spot->AddComponent<Testing::RecordingObject>();
             // Borrows the kitchen's id so that the added component does not also raise the issue
             // for naming no id.
             SetField(own, "PersistenceIdProvider", Handle<LevelObjectPersistenceIdProvider>(t.kitchenIdProvider));
             // The converter stays at index 0, so the component on Spot is the one expected at
             // TargetObjects[1]. The activation view is passed again because the call takes both
             // lists.
             t.unlocker->SetTargets({Handle<LevelObjectBehaviourBase>(t.converter), Handle<LevelObjectBehaviourBase>(own)},
                                    {Handle<UnlockerStateView>(t.activation)});
         },
         true, "scenes/Main.json", "Level/Spot", "Unlocker.TargetObjects[1]", "lists the unlocker's own object"},
        {"AnActivationViewSwitchingItsOwnUnlocker",
         [cast](LevelLinkValidatorTest& b) {
             T& t = cast(b);
             // The zone keeps index 0 and is fine, so the issue must point at index 1. Spot holds
             // the unlocker that drives this view.
             t.activation->SetObjects({Handle<GameObject>(t.kitchen)}, {Handle<GameObject>(t.zone), Handle<GameObject>(t.spot)});
         },
         true, "scenes/Main.json", "Level/Spot/Activation", "UnlockerActivationView.GosWhenLocking[1]",
         "switches 'Level/Spot', which holds its own unlocker Level/Spot"},
        {"AnActivationViewSwitchingALevelAboveItsUnlocker",
         [cast](LevelLinkValidatorTest& b) {
             T& t = cast(b);
             // Level contains Spot, so switching it would switch the unlocker along with the rest.
             // The expected text closes the quote right after Level, so a message about
             // 'Level/Spot' would not match.
             t.activation->SetObjects({Handle<GameObject>(t.root)}, {Handle<GameObject>(t.zone)});
         },
         true, "scenes/Main.json", "Level/Spot/Activation", "UnlockerActivationView.GosWhenNotLocking[0]",
         "switches 'Level'"},
        {"ACustomerGeneratorForNoDepartureArea",
         [cast](LevelLinkValidatorTest& b) {
             T& t = cast(b);
             auto generator = t.Config<Configs::CustomerGeneratorConfig>(
                 LevelObjectPersistenceId::Create("Passengers", TestGuid(41)), {{"Interval", 2.0f}}, {});
             // The kitchen's id is real and carried by an object, but not by a departure area. The
             // check must therefore look at what kind of object has the id, not just whether it
             // exists.
             SetField(*generator, "DepartureAreaId", t.kitchenId);
             t.configs.push_back(generator);
         },
         true, "data/ConfigsData.json", "Configs[4] (Passengers)", "CustomerGeneratorConfig.DepartureAreaId",
         "'Kitchen' is the id of no departure area under Level"},
    };
}

// A separate class, so the table's parameter applies only to TEST_P below and the tests on the
// plain fixture run once each.
class LevelLinkValidatorCases : public LevelLinkValidatorTest, public ::testing::WithParamInterface<BrokenLink> {};

// Applies one break and searches the issues for the expected one. Further issues are allowed,
// since one break can have several effects: a cleared kitchen id is reported at the provider and
// at the desk.
TEST_P(LevelLinkValidatorCases, TheBrokenLinkIsNamedByFileObjectAndField) {
    const BrokenLink& link = GetParam();
    link.Break(*this);
    const auto issues = Validate();
    bool found = false;
    for (const auto& issue : issues) {
        // File, object and field must match exactly, and the message only in part.
        if (issue.File == link.File && issue.Object == link.Object && issue.Field == link.Field &&
            issue.Message.find(link.MessagePart) != std::string::npos) {
            found = true;
            // The loop does not stop at a match, so the severity is checked on each issue that
            // fits.
            EXPECT_EQ(issue.IsError, link.IsError) << issue.ToString();
        }
    }
    // On failure this prints the issue that was looked for and then those found, which tells a
    // missing issue from one with changed wording.
    EXPECT_TRUE(found) << "expected " << link.File << ": " << link.Object << ": " << link.Field << ": ..." << link.MessagePart
                       << "\nfound:\n"
                       << Describe(issues);
}

// Uses the case's Name as the test's suffix instead of a running number, so a failure can be read
// without counting entries.
INSTANTIATE_TEST_SUITE_P(Links, LevelLinkValidatorCases, ::testing::ValuesIn(BrokenLinks()),
                         [](const ::testing::TestParamInfo<BrokenLink>& info) { return info.param.Name; });

// The same change as in the luggage case, but with money. It is not in the recycling list either,
// so the differing result rests on IsCurrency.
TEST_F(LevelLinkValidatorTest, ACurrencyPileNeedsNoRecycling) {
    SetField(*printerIdProvider->GetGameObject().GetComponent<ProductPersistenceIdProvider>(), "Id", money);
    const auto issues = Validate();
    EXPECT_TRUE(issues.empty()) << Describe(issues);
}

// Uses the boundary value 0 for seats and for a product amount, both of which must be at least 1,
// and a second set of conditions with a seat but no product. That makes three errors, one for each
// fault.
TEST_F(LevelLinkValidatorTest, BoardingConditionsAskForSeatsAndGoods) {
    auto area = std::make_shared<Configs::DepartureAreaConfig>();
    SetField(*area, "Id", std::shared_ptr<const ScriptableId>(LevelObjectPersistenceId::Create("AreaA", TestGuid(50))));
    Configs::FlightProductCondition none;
    // The product itself is valid, which leaves the amount as the only fault in this condition.
    SetField(none, "ProductPersistenceId", pass);
    SetField(none, "Amount", 0);
    Configs::FlightConditions conditions;
    SetField(conditions, "SeatCount", 0);
    SetField(conditions, "ProductConditions", std::vector<Configs::FlightProductCondition>{none});
    Configs::DepartureAreaLevelConfig level;
    // The conditions are filled before they are put into the level, and the level before it goes
    // into the area. The braced vectors copy their elements, so a later change to a local would
    // not reach the area.
    SetField(level, "FlightConditions", conditions);
    SetField(*area, "LevelConfigs", std::vector<Configs::DepartureAreaLevelConfig>{level});
    // One seat is enough, so these conditions are expected to give only the issue about the empty
    // product list.
    Configs::FlightConditions noGoods;
    SetField(noGoods, "SeatCount", 1);
    SetField(*area, "PrependingFlightConditions", std::vector<Configs::FlightConditions>{noGoods});
    configs.push_back(area);
    const auto issues = Validate();
    std::vector<std::string> fields;
    // Keeps only errors on the added config, so a warning or an issue elsewhere cannot upset the
    // exact comparison below.
    for (const auto& issue : issues)
        if (issue.IsError && issue.Object == "Configs[4] (AreaA)") fields.push_back(issue.Field + ": " + issue.Message);
    // Compares count, wording and order: the level configs come before the prepending conditions,
    // and within one set of conditions the seats come before the products.
    EXPECT_EQ(fields, (std::vector<std::string>{
                          "DepartureAreaConfig.LevelConfigs[0].FlightConditions.SeatCount: 0 is below 1",
                          "DepartureAreaConfig.LevelConfigs[0].FlightConditions.ProductConditions[0].Amount: 0 is below 1",
                          "DepartureAreaConfig.PrependingFlightConditions[0].ProductConditions: lists no product",
                      }))
        << Describe(issues);
}

// The level service runs the check before it initialises any unlocker or
// object, and a failing check stops its Init with every problem named.
TEST_F(LevelLinkValidatorTest, TheLevelServiceStopsItsInitOnABrokenLevel) {
    // Two breaks on different objects, a missing pile on the printer and a missing config for the
    // kitchen. The count of 2 in the message shows that the check gathers issues and does not stop
    // at the first.
    SetField(*printerInitialiser, "ProductsStack", Handle<ProductsStack>());
    configs.erase(configs.begin() + 1);
    // The fixture's recycling list and currency are not handed in here, and the expected total is
    // still exactly two problems.
    auto check = std::make_shared<LevelLinkValidator>(std::make_shared<Configs::ConfigsData>(configs), nullptr, nullptr);
    LevelService service(LevelServiceArgs{Handle<GameObject>(root), nullptr}, std::make_shared<Configs::ConfigsData>(configs),
                         std::make_shared<Testing::RecordingAnalytics>(), check);
    try {
        service.Init();
        // Reached only if Init did not throw. FAIL also returns from the test, so the checks after
        // the try block are skipped in that case.
        FAIL() << "Init went on";
    } catch (const InvalidOperation& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("The level is wired wrong (2 problems)"), std::string::npos) << what;
        // The line joins file, object, field and message with a colon and a space, so a reader of
        // the exception can find the broken link directly.
        EXPECT_NE(what.find("scenes/Main.json: Level/Printer: ProductsStackInitializer.ProductsStack: no pile is set"),
                  std::string::npos)
            << what;
        EXPECT_NE(what.find("scenes/Main.json: Level/Kitchen: ProductConverter.PersistenceIdProvider: id 'Kitchen' has no config"),
                  std::string::npos)
            << what;
    }
    // Checks the state left after the exception: no object was registered and the unlocker is
    // still locked, so Init stopped before that work.
    EXPECT_TRUE(service.GetAllRegistered().empty());
    EXPECT_FALSE(unlocker->IsUnlocked());
}

TEST_F(LevelLinkValidatorTest, WarningsAreLoggedAndDoNotStopTheLevel) {
    configs.push_back(Config<Configs::ProductGeneratorConfig>(LevelObjectPersistenceId::Create("OldPrinter", TestGuid(40)),
                                                              {{"Interval", 1.0f}}, {{"Amount", 1}, {"MaxAmount", 1}}));
    // Goes through Check, which acts on the issues by throwing or logging, where the other tests
    // mostly read the list from Validate.
    LevelLinkValidator check(std::make_shared<Configs::ConfigsData>(configs), nullptr, nullptr);
    // Must exist before Check runs, so that the warning is captured.
    LogCapture log;
    EXPECT_NO_THROW(check.Check(*root));
    // The warning has to carry the same file, object and field as an error would, so that a config
    // left without a user can be found from the log.
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "data/ConfigsData.json: Configs[4] (OldPrinter): ProductGeneratorConfig.Id: no object in the scene carries"));
}

} // namespace
} // namespace Brackwell::Dockmere::Level

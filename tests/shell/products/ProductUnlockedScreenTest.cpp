// The product-unlocked screen as shipped in its template: the header and
// icon its factory gives it, the wait for its hide animation, cancelling
// that wait, and the gameplay installer that binds the factory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/animation/Animator.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/DataAssetLibrary.hpp"
#include "platform/scene_io/IdAssetLibrary.hpp"
#include "platform/scene_io/JsonFile.hpp"
#include "platform/scene_io/TemplateLibrary.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "shell/products/CommonProductsData.hpp"
#include "shell/products/GameplayProductsInstaller.hpp"
#include "shell/products/ProductUnlockedScreen.hpp"
#include "shell/products/ProductUnlockedScreenFactory.hpp"
#include "shell/products/ProductsData.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Products;

namespace {

// The root comes from a macro fixed at compile time, so the test reads the repository's own
// content folder and does not depend on the directory it is started from.
const std::filesystem::path ContentRoot =
    std::filesystem::path(DOCKMERE_SOURCE_DIR) / "content";

// Registers a content form for T under the given name: Add attaches the component to the object
// being built and Read fills it through the given callable. Each callable must accept T&, because
// the entry hands it the component already downcast.
template <class T, class ReadFn>
void AddIfMissing(ComponentRegistry& registry, const char* name, ReadFn read) {
    // An entry that is already registered wins, so these test readers do not replace a module's
    // own reader.
    if (registry.Find(name)) return;
    ComponentRegistry::Entry entry;
    entry.Name = name;
    // An object that already carries a T gets that one back, so reading content does not attach a
    // second copy.
    entry.Add = [](GameObject& object) -> Component& { return object.GetOrAddComponent<T>(); };
    // The static_cast has no runtime check. It holds as long as the component passed to Read is
    // the one this same entry's Add returned.
    entry.Read = [read](Component& component, FieldReader& reader) { read(static_cast<T&>(component), reader); };
    registry.Add(std::move(entry));
}

// The shipped registry, with stand-in readers for the widgets where no module
// of this build gives them a content form.
ComponentRegistry WithWidgets() {
    ComponentRegistry registry = ComponentRegistry::Builtin();
    AddIfMissing<RectTransform>(registry, "RectTransform", [](RectTransform& rect, FieldReader& r) {
        // The locals start from the rect's present values, so whatever the reader leaves untouched
        // is written back unchanged.
        Vector2 size = rect.Size(), min = rect.AnchorMin(), max = rect.AnchorMax(), position = rect.AnchoredPosition();
        r.Field("Size", size).Field("AnchorMin", min).Field("AnchorMax", max).Field("AnchoredPosition", position);
        rect.SetSize(size);
        rect.SetAnchors(min, max);
        rect.SetAnchoredPosition(position);
    });
    AddIfMissing<Text>(registry, "Text", [](Text& text, FieldReader& r) {
        // Unlike the font size, the string is not seeded from the component, so a label whose
        // content gives no text has its text set to empty.
        std::string value;
        float size = text.FontSize();
        TextAlignment alignment = text.Alignment();
        r.Field("Text", value).Field("FontSize", size);
        std::string alignmentName;
        r.Field("Alignment", alignmentName);
        // A name that does not parse keeps the alignment the component already had and raises no
        // error here.
        if (auto parsed = ParseTextAlignment(alignmentName)) alignment = *parsed;
        text.SetText(value);
        text.SetFontSize(size);
        text.SetAlignment(alignment);
    });
    AddIfMissing<Image>(registry, "Image", [](Image& image, FieldReader& r) {
        std::string sprite;
        bool raycast = image.RaycastTarget();
        r.Field("Sprite", sprite).Field("RaycastTarget", raycast);
        image.SetSprite(sprite);
        image.SetRaycastTarget(raycast);
    });
    return registry;
}

// Wraps the screen's wait in a Task the test can hold and query without awaiting it. The body runs
// at once up to its first suspension, which is why a wait on an already hidden screen is complete
// on return. The token is taken by value so that the coroutine keeps its own copy while suspended.
Task<> AwaitHide(const ProductUnlockedScreen& screen, CancellationToken token) {
    co_await screen.WaitForHideAsync(token);
}

// The fixture loads the shipped screen template against a small set of ids and product lists, then
// builds a factory on it. Tests move time by hand through the engine, so nothing here depends on
// the real clock.
class ProductUnlockedScreenTest : public ::testing::Test {
protected:
    // One thirty-second is exact in binary, so summed steps do not drift: 32 steps make exactly
    // one second and 16 make exactly half of one.
    static constexpr double Dt = 1.0 / 32;

    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        // Fish has an id but stands in neither product list below, which gives the tests a
        // well-formed id that no list knows.
        ids.LoadJson(nlohmann::json::parse(R"({"kind": "ProductPersistenceId", "ids": [
                         {"name": "Luggage", "guid": "6a0f6c1e-3f39-4a8e-9f4e-6a1d2b3c4d5e"},
                         {"name": "Fish", "guid": "7b1f7d2f-4049-4b9f-8a5f-7b2e3c4d5e6f"},
                         {"name": "Money", "guid": "8c2a8e3a-515a-4cab-9b6a-8c3f4d5e6f70"}]})"),
                     "ids/Products.json");
        // The product lists name their ids, as in {"id": "Luggage"}, so the id library is filled
        // and connected before they are loaded. The templates come last and are connected to both
        // libraries.
        data.SetIds(&ids);
        data.Load({{"Goods", "data/Goods.json", nlohmann::json::parse(R"({"$type": "ProductsData", "_products": [
                        {"_id": {"id": "Luggage"}, "_readableName": "Suitcase", "_icon": "SuitcaseIcon"}]})")},
                   {"Wallet", "data/Wallet.json", nlohmann::json::parse(R"({"$type": "CommonProductsData", "_products": [
                        {"_id": {"id": "Money"}, "_initialAmount": 5, "_icon": "CoinIcon"}]})")}});
        templates.SetIds(&ids);
        templates.SetData(&data);
        const auto file = ContentRoot / "templates" / "ProductUnlockedScreen.json";
        // A shipped template that no longer reads is a fatal failure in SetUp, and GoogleTest then
        // skips the test body, so no test goes on with a missing factory.
        ASSERT_NO_THROW({
            templates.Declare("ProductUnlockedScreen", "templates/ProductUnlockedScreen.json",
                              JsonFile::Load(file, "templates/ProductUnlockedScreen.json"));
            templates.ReadDeclared();
        });
        parent = &engine.CreateObject("Canvas");
        factory = std::make_shared<ProductUnlockedScreenFactory>(data.Get<ProductsData>("Goods"),
                                                                 templates.Find("ProductUnlockedScreen"),
                                                                 Handle<GameObject>(*parent));
    }

    // The cast gives null for a name that is absent or of another kind. Callers dereference the
    // result directly, so pass only names listed in SetUp.
    std::shared_ptr<const ProductPersistenceId> Id(const char* name) const {
        return std::dynamic_pointer_cast<const ProductPersistenceId>(ids.Find(name));
    }
    ProductUnlockedScreen& CreateLuggageScreen() { return factory->Create(*Id("Luggage")); }
    // Plays the screen until its show clip has ended and its hide has begun.
    void PlayUntilHiding(ProductUnlockedScreen& screen) {
        // A failed ASSERT in this helper returns from the helper and not from the calling test, so
        // the test's later expectations still run and may fail as a consequence.
        auto* animator = screen.GetGameObject().GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        // The limit of 200 frames is 6.25 seconds of game time. It turns a screen that does not
        // start hiding into a failure instead of an endless loop.
        for (int frame = 0; frame < 200 && !animator->IsInState("Hidden"); ++frame) engine.Step(Dt);
        ASSERT_TRUE(animator->IsInState("Hidden")) << "the screen hides by itself once shown";
    }
    // Call this after PlayUntilHiding. The Hidden state is entered when the hide clip starts, and
    // these 16 steps give the clip time to reach its end event. The whole engine advances, so
    // other screens move on as well.
    void PlayUntilHidden(ProductUnlockedScreen& screen) { engine.RunFor(0.5, Dt); }

    // Declaration order matters here: templates is constructed from engine and registry and later
    // receives pointers to ids and data, so it must come after all four. Members are destroyed in
    // reverse, so templates goes before anything it points to.
    Engine engine;
    ComponentRegistry registry = WithWidgets();
    IdAssetLibrary ids;
    DataAssetLibrary data;
    TemplateLibrary templates{engine, registry};
    GameObject* parent = nullptr;
    std::shared_ptr<ProductUnlockedScreenFactory> factory;
};

TEST_F(ProductUnlockedScreenTest, TheFactoryPlacesTheScreenUnderTheParentWithTheProductsNameAndIcon) {
    ProductUnlockedScreen& screen = CreateLuggageScreen();
    EXPECT_EQ(screen.GetGameObject().Parent(), parent);
    auto* header = screen.GetGameObject().FindChild("Header")->GetComponent<Text>();
    auto* icon = screen.GetGameObject().FindChild("Icon")->GetComponent<Image>();
    ASSERT_TRUE(header && icon);
    // Suitcase is the _readableName of the entry in Goods, while Luggage is merely the id used to
    // find that entry.
    EXPECT_EQ(header->GetText(), "New product unlocked!\nSuitcase") << "the header is the format with the name";
    EXPECT_EQ(icon->Sprite(), "SuitcaseIcon");

    auto* templateRoot = templates.Find("ProductUnlockedScreen").Get();
    EXPECT_EQ(templateRoot->FindChild("Header")->GetComponent<Text>()->GetText(), "")
        << "the copy's label is set, not the template's";
}

TEST_F(ProductUnlockedScreenTest, AnUnknownProductFailsBeforeAnyScreenIsMade) {
    // The exception is caught by hand because its parameter name is checked too, which
    // EXPECT_THROW alone would not allow.
    try {
        factory->Create(*Id("Fish"));
        FAIL() << "fish is not in the product list";
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_EQ(e.Param(), "persistenceId");
    }
    EXPECT_EQ(parent->ChildCount(), 0u) << "no half-made screen is left under the parent";
}

TEST_F(ProductUnlockedScreenTest, TheHeaderAppliesItsFormatToTheName) {
    struct Case {
        const char* Format;
        const char* Expected;
    };
    for (const Case& c : {Case{"{0}", "Suitcase"}, Case{"Unlocked: {0}!", "Unlocked: Suitcase!"},
                          Case{"{{{0}}}", "{Suitcase}"}, Case{"No name", "No name"}}) {
        // The screen is assembled by hand, without the template, so each case chooses its own
        // format.
        GameObject& object = engine.CreateObject("Screen");
        auto& label = engine.CreateObject("Label", &object).AddComponent<Text>();
        auto& image = engine.CreateObject("Icon", &object).AddComponent<Image>();
        auto& screen = object.AddComponent<ProductUnlockedScreen>();
        // The parts and the format are set before Init, because Init writes the finished header
        // into the label. In the case "{{{0}}}" the outer doubled braces each stand for one
        // literal brace around the argument, giving {Suitcase}.
        screen.SetParts(Handle<Text>(label), Handle<Image>(image));
        screen.SetHeaderLabelFormat(c.Format);
        screen.Init("Suitcase", "SuitcaseIcon");
        EXPECT_EQ(label.GetText(), c.Expected) << c.Format;
        EXPECT_EQ(image.Sprite(), "SuitcaseIcon");
    }
}

TEST_F(ProductUnlockedScreenTest, TheWaitEndsOnlyWhenTheHideAnimationHasEnded) {
    ProductUnlockedScreen& screen = CreateLuggageScreen();
    // An empty token cannot be cancelled, so this wait can end only through the screen itself.
    Task<> wait = AwaitHide(screen, {});
    engine.RunFrames(10, Dt);
    EXPECT_FALSE(wait.IsCompleted()) << "still showing";
    PlayUntilHiding(screen);
    EXPECT_FALSE(wait.IsCompleted()) << "the hide has begun but its clip has not ended";
    PlayUntilHidden(screen);
    EXPECT_TRUE(wait.IsCompletedSuccessfully()) << "the hide clip's end event ends the wait";

    Task<> late = AwaitHide(screen, {});
    EXPECT_TRUE(late.IsCompletedSuccessfully()) << "a wait begun after the hide ends at once";
}

TEST_F(ProductUnlockedScreenTest, CancellingAWaitEndsThatWaitAndNothingElse) {
    ProductUnlockedScreen& screen = CreateLuggageScreen();
    CancellationTokenSource source;
    Task<> cancelled = AwaitHide(screen, source.Token());
    Task<> other = AwaitHide(screen, {});
    engine.RunFrames(5, Dt);
    // The cancelled wait is checked with no frame in between, so it has to end inside Cancel and
    // not at the next step.
    source.Cancel();
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_FALSE(other.IsCompleted()) << "another wait goes on";
    // The handle can tell whether the object still exists, which the plain screen reference could
    // not do once the object was gone.
    Handle<GameObject> object(screen.GetGameObject());
    PlayUntilHiding(screen);
    PlayUntilHidden(screen);
    EXPECT_TRUE(object.IsAlive()) << "cancelling a wait neither stops nor destroys the screen";
    EXPECT_TRUE(other.IsCompletedSuccessfully()) << "the hide still plays to its end";
}

TEST_F(ProductUnlockedScreenTest, AScreenDestroyedBeforeItsHideEndsItsWaits) {
    ProductUnlockedScreen& screen = CreateLuggageScreen();
    Task<> wait = AwaitHide(screen, {});
    Destroy(screen.GetGameObject());
    // The wait is examined after one step, so the test does not demand that it ends inside
    // Destroy. The screen reference is not used again after that call.
    engine.Step(Dt);
    EXPECT_TRUE(wait.IsCanceled()) << "nobody may wait forever for a screen that is gone";
}

TEST_F(ProductUnlockedScreenTest, CopiesWaitForTheirOwnHide) {
    ProductUnlockedScreen& first = CreateLuggageScreen();
    // The first screen gets a lead of 20 frames. PlayUntilHidden runs 16, so when the first wait
    // is over the second screen has not yet reached the point at which the first began to hide,
    // and its wait must still be open.
    engine.RunFrames(20, Dt);
    ProductUnlockedScreen& second = CreateLuggageScreen();
    Task<> firstWait = AwaitHide(first, {});
    Task<> secondWait = AwaitHide(second, {});
    PlayUntilHiding(first);
    PlayUntilHidden(first);
    EXPECT_TRUE(firstWait.IsCompleted());
    EXPECT_FALSE(secondWait.IsCompleted()) << "the second screen is still hiding";
    // These 32 frames cover the 4 left of the second screen's delay and then 28 more, above the 16
    // that were enough for the first one's hide.
    engine.RunFor(1.0, Dt);
    EXPECT_TRUE(secondWait.IsCompletedSuccessfully());
}

TEST_F(ProductUnlockedScreenTest, BadScreenContentFailsAtLoadNamingTheField) {
    struct Case {
        const char* Name;
        const char* Components;
        // The path ContentError must report: the component type, then the fields down to the
        // faulty value, with list positions counted from zero.
        const char* Field;
    };
    // Where one value is wrong by itself, the path leads to that value. The transition to "Gone"
    // is wrong only in relation to the list of states, so its path stops at the whole controller.
    const Case cases[] = {
        {"FormatWithASecondArgument",
         R"([{"type": "ProductUnlockedScreen", "fields": {"_headerLabelFormat": "{0} and {1}"}}])",
         "ProductUnlockedScreen._headerLabelFormat"},
        {"UnmatchedBrace", R"([{"type": "ProductUnlockedScreen", "fields": {"_headerLabelFormat": "{0"}}])",
         "ProductUnlockedScreen._headerLabelFormat"},
        {"UnknownConditionMode", R"([{"type": "Animator", "fields": {"Controller": {
             "Parameters": [{"Name": "Hide", "Type": "Trigger"}], "States": [{"Name": "A"}, {"Name": "B"}],
             "Transitions": [{"To": "B", "Conditions": [{"Parameter": "Hide", "Mode": "Sometimes"}]}]}}}])",
         "Animator.Controller.Transitions[0].Conditions[0].Mode"},
        {"TransitionToNowhere", R"([{"type": "Animator", "fields": {"Controller": {
             "Parameters": [{"Name": "Hide", "Type": "Trigger"}], "States": [{"Name": "A"}],
             "Transitions": [{"To": "Gone", "Conditions": [{"Parameter": "Hide", "Mode": "Trigger"}]}]}}}])",
         "Animator.Controller"},
        {"NegativeEventTime", R"([{"type": "Animator", "fields": {"Controller": {
             "States": [{"Name": "A", "Length": 1, "Events": [{"Time": -1, "Receiver": "Animator_Internal_OnHidden"}]}]}}}])",
         "Animator.Controller.States[0].Events[0].Time"},
    };
    for (const Case& c : cases) {
        // Each case gets a library of its own, so content that failed to read in one case cannot
        // affect the next.
        TemplateLibrary library{engine, registry};
        library.Declare(c.Name, std::string("templates/") + c.Name + ".json",
                        nlohmann::json::parse(std::string(R"({"components": )") + c.Components + "}"));
        try {
            library.ReadDeclared();
            // ADD_FAILURE records the failure and lets the loop continue, whereas FAIL would leave
            // the test and hide the remaining cases.
            ADD_FAILURE() << c.Name << " loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.Field(), c.Field) << c.Name << ": " << e.what();
        }
    }
}

TEST_F(ProductUnlockedScreenTest, CurrencyIconsComeFromTheDataFiles) {
    auto wallet = data.Get<CommonProductsData>("Wallet");
    // Get returns a pointer that may be null, so the fatal check guards the dereference that
    // follows.
    ASSERT_NE(wallet->Get(*Id("Money")), nullptr);
    EXPECT_EQ(wallet->Get(*Id("Money"))->Icon(), "CoinIcon");
}

TEST_F(ProductUnlockedScreenTest, TheGameplayInstallerBindsTheProductsAndAWorkingFactory) {
    GameObject& context = engine.CreateObject("Context");
    auto& installer = context.AddComponent<GameplayProductsInstaller>();
    auto container = Container::CreateRoot();
    EXPECT_THROW(installer.InstallBindings(*container), ArgumentNull) << "a scene without its parts fails at load";

    installer.SetParts(data.Get<ProductsData>("Goods"), templates.Find("ProductUnlockedScreen"),
                       Handle<GameObject>(*parent));
    // A new container is used because the first went through an installation that threw and may
    // hold part of the bindings.
    container = Container::CreateRoot();
    container->Install(installer);
    container->Build();
    // Comparing the two pointers shows that the container hands out the loaded list itself and not
    // a copy.
    EXPECT_EQ(container->Resolve<ProductsData>(), data.Get<ProductsData>("Goods"));
    auto boundFactory = container->Resolve<ProductUnlockedScreenFactory>();
    EXPECT_EQ(boundFactory, container->Resolve<ProductUnlockedScreenFactory>()) << "one factory for the scene";
    ProductUnlockedScreen& screen = boundFactory->Create(*Id("Luggage"));
    EXPECT_EQ(screen.GetGameObject().Parent(), parent);
}

} // namespace

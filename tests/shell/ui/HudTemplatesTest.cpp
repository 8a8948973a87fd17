// The shipped heads-up display and toast templates, read as the content
// loader reads them and used as a player would: the money counter shows the
// wallet, the settings popup opens, switches and closes, and its switches
// are still as the player left them after a restart.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/scene_io/IdAssetLibrary.hpp"
#include "platform/scene_io/JsonFile.hpp"
#include "platform/scene_io/TemplateLibrary.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "shell/pools/ObjectPoolBehaviour.hpp"
#include "shell/ui/GameplayScreenPresenter.hpp"
#include "shell/ui/HudFixture.hpp"
#include "shell/ui/IGameCameraProvider.hpp"
#include "shell/ui/TextToast.hpp"
#include "shell/ui/ToastsService.hpp"

namespace Brackwell::Dockmere::Ui::Testing {
namespace {

// Built from a compile-time source path, so the tests find the content whatever directory they are
// started from.
const std::filesystem::path Content =
    std::filesystem::path(DOCKMERE_SOURCE_DIR) / "content";

// Keeps a second wallet and container beside those of HudTest, because the shipped HUD carries its
// own product id. The services and the engine are the inherited ones, so MakeServices also works
// as a restart for a HUD placed from a template.
class HudTemplatesTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        ASSERT_NO_THROW({
            ids.LoadFolder(Content / "ids", Content);
            templates.SetIds(&ids);
            for (const char* file : {"Hud.json", "SettingsPopup.json", "toasts/TextToast.json", "toasts/ConsumableToast.json"}) {
                // Templates are declared under the bare file stem, so "toasts/TextToast.json" is
                // later found as "TextToast". Two files with the same stem in different folders
                // would claim one name. Reading starts only when every file has been declared and
                // the ids are set.
                const std::filesystem::path path = Content / "templates" / file;
                templates.Declare(path.stem().string(), std::string("templates/") + file,
                                  JsonFile::Load(path, std::string("templates/") + file));
            }
            templates.ReadDeclared();
        });
    }
    // Runs before the members are destroyed, so the presenter is disposed while its HUD and
    // services are still there. It is null in a test that never calls PlaceHud.
    void TearDown() override {
        if (hudPresenter) hudPresenter->Dispose();
    }

    // The HUD as the gameplay scene gets it, with a wallet holding its currency.
    GameplayScreen& PlaceHud() {
        GameObject& hud = templates.Find("Hud").Instantiate();
        auto* placed = hud.GetComponent<GameplayScreen>();
        EXPECT_TRUE(placed);
        // The wallet is keyed by the id that the template carries and not by MoneyId, so the test
        // does not depend on both having the same guid.
        const auto& money = placed->MoneyCounter().ProductId();
        EXPECT_EQ(money->Name(), "Money");
        // Only the first call fills the wallet and builds the container. A HUD placed after a
        // restart gets the same balance, and no second entry is added.
        if (!templateMoney) {
            templateMoney = templateWallet->Add(*money, 4200);
            auto data = std::make_shared<Products::CommonProductsData>(
                std::vector<Products::CommonProductData>{{money, 0, "MoneyIcon"}});
            hudContainer = Container::CreateRoot();
            hudContainer->Bind<Products::ICommonProductStorage>().ToSelf().FromInstance(templateWallet).AsSingle();
            hudContainer->Bind<Products::CommonProductsData>().ToSelf().FromInstance(data).AsSingle();
            hudContainer->Bind<CommonProductCounterPresenterFactory>().ToSelf().AsSingle();
            hudContainer->Build();
        }
        // Takes whatever services are current, so after a restart MakeServices has to run first.
        // This replaces the previous presenter without calling Dispose on it; the caller does that
        // beforehand.
        hudPresenter = std::make_unique<GameplayScreenPresenter>(
            Handle<GameplayScreen>(placed), sounds, vibration, hudContainer->Resolve<CommonProductCounterPresenterFactory>());
        hudPresenter->Init();
        hudPresenter->Run();
        return *placed;
    }

    // Descends one level per name, so {"Panel", "Sound", "On"} means root, Panel, Sound, On. A
    // missing step throws with its name, which the test reports as a failure instead of crashing
    // on a null object.
    static Button& ButtonAt(GameObject& root, std::initializer_list<const char*> path) {
        GameObject* object = &root;
        for (const char* name : path) {
            object = object->FindChild(name);
            if (!object) throw std::runtime_error(std::string("no ") + name);
        }
        return *object->GetComponent<Button>();
    }

    IdAssetLibrary ids;
    TemplateLibrary templates{engine};
    std::shared_ptr<TestWallet> templateWallet = std::make_shared<TestWallet>();
    // Doubles as the flag that tells PlaceHud whether the wallet and container have been made.
    std::shared_ptr<ProductPersistentComponent> templateMoney;
    std::shared_ptr<Container> hudContainer;
    std::unique_ptr<GameplayScreenPresenter> hudPresenter;
};

TEST_F(HudTemplatesTest, TheHudsMoneyCounterShowsTheWalletAndFollowsIt) {
    GameplayScreen& hud = PlaceHud();
    GameObject& counter = hud.MoneyCounter().GetGameObject();
    Text* amount = counter.FindChild("Amount")->GetComponent<Text>();
    ASSERT_TRUE(amount);
    // The 4200 from PlaceHud is shown in thousands, 4200 / 1000 = 4.2, without trailing zeros.
    EXPECT_EQ(amount->GetText(), "4.2k");
    EXPECT_EQ(amount->Alignment(), TextAlignment::Left) << "the label's alignment is read from the file";
    EXPECT_EQ(counter.FindChild("Icon")->GetComponent<Image>()->Sprite(), "MoneyIcon");
    templateMoney->SetValue(1234567);
    // 1234567 is 1.234567 million and is shown with two decimals. No frame is stepped after
    // SetValue, so the label has to follow the wallet at once.
    EXPECT_EQ(amount->GetText(), "1.23m");
}

TEST_F(HudTemplatesTest, TheSettingsPopupOpensSwitchesClosesAndItsSwitchesSurviveARestart) {
    GameplayScreen& hud = PlaceHud();
    GameObject& popup = hud.SettingsPopup().GetGameObject();
    EXPECT_FALSE(popup.ActiveSelf()) << "the popup starts hidden";
    hud.SettingsButton().GetGameObject().GetComponent<Button>()->Click();
    ASSERT_TRUE(popup.ActiveSelf());

    // The two switches are turned off by different routes: sound through the button of its on
    // state, vibration through the separate Switch button. Both routes have to reach the service.
    EXPECT_TRUE(ButtonAt(popup, {"Panel", "Sound", "On"}).Click());
    EXPECT_TRUE(ButtonAt(popup, {"Panel", "Vibro", "Switch"}).Click());
    EXPECT_FALSE(sounds->IsEnabledProp().Value());
    EXPECT_FALSE(vibration->IsEnabledProp().Value());
    EXPECT_TRUE(ButtonAt(popup, {"Panel", "Sound", "Off"}).GetGameObject().ActiveSelf()) << "sound shows its off state";
    ButtonAt(popup, {"Panel", "Close"}).Click();
    Frame();
    EXPECT_TRUE(popup.ActiveSelf()) << "the hide animation plays first";
    // This click lands while the popup is still hiding. It must not cancel the closing: with the
    // frame above and the 0.3 s below, the popup has to be gone 0.4 s after Close.
    hud.SettingsButton().GetGameObject().GetComponent<Button>()->Click();
    Seconds(0.3);
    EXPECT_FALSE(popup.ActiveSelf()) << "closed once the hide animation has ended";
    hud.SettingsButton().GetGameObject().GetComponent<Button>()->Click();
    EXPECT_TRUE(popup.ActiveSelf()) << "and it opens again";
    ButtonAt(popup, {"Panel", "Close"}).Click();
    Seconds(0.3);

    // A restart: new services over the same preferences and a new HUD.
    hudPresenter->Dispose();
    // The presenter is disposed before its HUD is destroyed, and both go before MakeServices
    // replaces the services that the presenter was built with.
    engine.Destroy(hud.GetGameObject());
    Frame();
    // Only the preferences carry over, so the two values below can be false only because the
    // earlier clicks were stored.
    MakeServices();
    EXPECT_FALSE(sounds->IsEnabledProp().Value()) << "sound stays off after a restart";
    EXPECT_FALSE(vibration->IsEnabledProp().Value()) << "vibration stays off after a restart";
    GameplayScreen& again = PlaceHud();
    again.SettingsButton().GetGameObject().GetComponent<Button>()->Click();
    GameObject& reopened = again.SettingsPopup().GetGameObject();
    ASSERT_TRUE(reopened.ActiveSelf());
    // The views are new as well, so these checks show that a toggle takes its first state from the
    // service and not just from later clicks.
    EXPECT_TRUE(ButtonAt(reopened, {"Panel", "Sound", "Off"}).GetGameObject().ActiveSelf());
    EXPECT_FALSE(ButtonAt(reopened, {"Panel", "Sound", "On"}).GetGameObject().ActiveSelf());
    EXPECT_TRUE(ButtonAt(reopened, {"Panel", "Vibro", "Off"}).GetGameObject().ActiveSelf());
}

// Gives the toasts a camera transform without a real camera. The object is dereferenced unchecked,
// so it must exist for as long as the provider is asked.
class CameraAt : public IGameCameraProvider {
public:
    explicit CameraAt(GameObject& camera) : _camera(&camera) {}
    Transform& GameCameraTransform() const override { return _camera.Get()->GetTransform(); }

private:
    Handle<GameObject> _camera;
};

TEST_F(HudTemplatesTest, TheTextToastTemplateRisesFadesAndReturnsToItsPool) {
    auto& textPool = engine.CreateObject("TextPool").AddComponent<Utils::Pools::ObjectPoolBehaviour>();
    textPool.SetTemplate(templates.Find("TextToast"));
    auto& consumablePool = engine.CreateObject("ConsumablePool").AddComponent<Utils::Pools::ObjectPoolBehaviour>();
    consumablePool.SetTemplate(templates.Find("ConsumableToast"));
    GameObject& camera = engine.CreateObject("Camera");
    // Both pools are passed as handles of the same type, so swapping them would still compile; the
    // order is the parent object, the consumable pool, then the text pool.
    ToastsService toasts(ToastsServiceArgs{Handle<GameObject>(&engine.CreateObject("Toasts")),
                                           Handle<Utils::Pools::ObjectPoolBehaviour>(&consumablePool),
                                           Handle<Utils::Pools::ObjectPoolBehaviour>(&textPool)},
                         std::make_shared<Products::ProductsData>(), std::make_shared<CameraAt>(camera));
    toasts.Run();
    // Taking an object out and putting it straight back reveals which instance the pool will hand
    // out next, so the test can watch the very toast that the service shows.
    GameObject& toast = textPool.Pop(false);
    textPool.Push(toast);
    toasts.ShowTextToast({1, 2, 3}, "+1 level");
    GameObject* move = toast.FindChild("Show")->FindChild("Move");
    EXPECT_EQ(move->FindChild("Label")->GetComponent<Text>()->GetText(), "+1 level");
    // Read before any frame runs, so the rise below is measured from where the toast starts.
    const float startY = move->GetTransform().LocalPosition().y;
    Seconds(1.0);
    EXPECT_GT(move->GetTransform().LocalPosition().y, startY + 100) << "the toast rose";
    EXPECT_NEAR(move->GetComponent<CanvasGroup>()->Alpha(), 0.0f, 1e-3) << "and faded out";
    // Brings the total to 2 s. The toast is already invisible after the first second but goes back
    // to its pool only now.
    Seconds(1.0);
    EXPECT_FALSE(toast.ActiveSelf());
    EXPECT_EQ(toast.Parent(), &textPool.GetGameObject()) << "back in its pool 2 s after the showing";
    toasts.Dispose();
}

} // namespace
} // namespace Brackwell::Dockmere::Ui::Testing

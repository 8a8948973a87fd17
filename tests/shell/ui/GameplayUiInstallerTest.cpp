// The gameplay scene's UI installer: what it binds is enough for the start-up
// to run the heads-up display and the toasts, with the camera taken from the
// scene's GameCamera.
#include <gtest/gtest.h>

#include "platform/core/FieldAssigner.hpp"
#include "platform/render/GameCamera.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "shell/pools/ObjectPoolBehaviour.hpp"
#include "shell/products/ProductsData.hpp"
#include "shell/ui/GameplayScreenPresenter.hpp"
#include "shell/ui/GameplayUiInstaller.hpp"
#include "tests/shell/ui/HudFixture.hpp"
#include "shell/ui/TextToast.hpp"
#include "shell/ui/ToastsService.hpp"

namespace Brackwell::Dockmere::Ui::Testing {
namespace {

// Adds to the HUD fixture a child container holding the services bound below and the installer's
// own bindings. The tests resolve from that container, so they exercise the installer's wiring and
// not objects built by hand.
class GameplayUiInstallerTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        GameObject& toastTemplate = engine.CreateTemplate("TextToast");
        toastTemplate.AddComponent<TextToast>();
        textPool = &engine.CreateObject("TextPool").AddComponent<Utils::Pools::ObjectPoolBehaviour>();
        // Only the text pool gets a template, as no test here shows a toast from the consumable
        // pool.
        SetField(*textPool, "Template", TemplateRef("TextToast", toastTemplate));
        consumablePool = &engine.CreateObject("ConsumablePool").AddComponent<Utils::Pools::ObjectPoolBehaviour>();
        toastsParent = &engine.CreateObject("Toasts");
        camera = &engine.CreateObject("Camera");
        camera->AddComponent<GameCamera>();
        // The tilt of 20 degrees gives the toast test a rotation it can recognise.
        camera->GetTransform().SetEulerAngles({20, 0, 0});

        installer = &engine.CreateObject("SceneContext").AddComponent<GameplayUiInstaller>();
        SetField(*installer, "Screen", Handle<GameplayScreen>(screen));
        // The consumable pool comes before the text pool. Both handles have the same type, so
        // swapping them would still compile.
        SetField(*installer, "Toasts",
                 ToastsServiceArgs{Handle<GameObject>(toastsParent),
                                   Handle<Utils::Pools::ObjectPoolBehaviour>(consumablePool),
                                   Handle<Utils::Pools::ObjectPoolBehaviour>(textPool)});

        scene = container->CreateChild();
        // The aliasing constructor with an empty owner yields a pointer that never deletes the
        // engine, which stays owned outside the container.
        scene->Bind<Engine>().ToSelf().FromInstance(std::shared_ptr<Engine>(std::shared_ptr<void>{}, &engine)).AsSingle();
        scene->Bind<Utils::Sounds::SoundServiceBase>().ToSelf().FromInstance(sounds).AsSingle();
        scene->Bind<Input::VibrationService>().ToSelf().FromInstance(vibration).AsSingle();
        scene->Bind<Products::ProductsData>().ToSelf().FromInstance(std::make_shared<Products::ProductsData>()).AsSingle();
        // The installer's fields must be filled by now, and Build has to wait until its bindings
        // are added.
        scene->Install(*installer);
        scene->Build();
    }
    // The toast test has disposed the container itself by this point, so Dispose is called a
    // second time there.
    void TearDown() override { scene->Dispose(); }

    Utils::Pools::ObjectPoolBehaviour* textPool = nullptr;
    Utils::Pools::ObjectPoolBehaviour* consumablePool = nullptr;
    GameObject* toastsParent = nullptr;
    GameObject* camera = nullptr;
    GameplayUiInstaller* installer = nullptr;
    std::shared_ptr<Container> scene;
};

TEST_F(GameplayUiInstallerTest, TheBoundPresenterRunsTheInstallersScreen) {
    auto presenter = scene->Resolve<GameplayScreenPresenter>();
    EXPECT_EQ(presenter, scene->Resolve<GameplayScreenPresenter>()) << "one presenter for the scene";
    presenter->Init();
    presenter->Run();
    EXPECT_EQ(moneyLabel->GetText(), "1.5k") << "the screen's counter runs through the bound factory";
    // The click shows that the presenter has wired up the settings button as well as the money
    // counter.
    settingsClick->Click();
    EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
}

TEST_F(GameplayUiInstallerTest, TheBoundToastsServiceShowsUnderTheParentFacingTheScenesCamera) {
    auto toasts = scene->Resolve<ToastsService>();
    toasts->Run();
    // Taking a toast out and putting it back gives the test a reference to it. The checks below
    // rely on the pool handing the same object to the service next.
    GameObject& toast = textPool->Pop(false);
    textPool->Push(toast);
    toasts->ShowTextToast({0, 1, 0}, "hi");
    EXPECT_EQ(toast.Parent(), toastsParent);
    EXPECT_NEAR(toast.GetTransform().EulerAngles().x, 20, 1e-3);
    scene->Dispose();
    // A return to the pool that was still pending would switch the toast off within these three
    // seconds.
    Seconds(3);
    EXPECT_TRUE(toast.ActiveSelf()) << "disposing the scene's container ends the toasts' return";
}

} // namespace
} // namespace Brackwell::Dockmere::Ui::Testing

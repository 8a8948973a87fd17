// A heads-up display built by hand: the money counter over a wallet of two
// currencies (Money and Gems) in the gameplay container, the settings button,
// the popup with its hide animation (the end event fires 0.5 s after "Hide"),
// two toggles and the sound and vibration services over an in-memory
// preferences store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FieldAssigner.hpp"
#include "foundation/prefs/EnginePrefsService.hpp"
#include "foundation/sounds/SoundService.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/audio/AudioMixerGroup.hpp"
#include "platform/core/Engine.hpp"
#include "platform/di/Container.hpp"
#include "platform/prefs/MemoryPrefsStore.hpp"
#include "platform/services/HapticsDevice.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/products/CommonProductsData.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/ui/CommonProductCounterPresenterFactory.hpp"
#include "shell/ui/CommonProductCounterView.hpp"
#include "shell/input/VibrationService.hpp"
#include "shell/ui/GameplayScreen.hpp"
#include "shell/ui/SettingsButtonView.hpp"
#include "shell/ui/SettingsPopupView.hpp"
#include "shell/ui/ToggleView.hpp"
#include "tests/shell/upgrades/UpgradesTestDoubles.hpp"

namespace Brackwell::Dockmere::Ui::Testing {

using namespace Brackwell::Platform;
using Upgrades::Testing::RecordingAnalytics;

// The trigger name and the event receiver are plain strings, so the compiler will not notice if
// they drift from the names used elsewhere. The event time equals the length of its state:
// shortening Length alone would leave the event past the end of the state.
constexpr const char* PopupController = R"({
  "Parameters": [{"Name": "Hide", "Type": "Trigger"}],
  "States": [{"Name": "Shown", "Length": 1, "Loop": true},
             {"Name": "Hiding", "Length": 0.5, "Events": [{"Time": 0.5, "Receiver": "Animator_Internal_OnHidden"}]}],
  "Transitions": [{"To": "Hiding", "Conditions": [{"Parameter": "Hide", "Mode": "Trigger"}]}],
  "DefaultState": "Shown"
})";

using Products::ProductPersistenceId;
using Persistence::ProductPersistentComponent;

// The ids live at namespace scope because TestWallet stores their addresses, which must stay valid
// for as long as a wallet is in use.
inline const auto MoneyId = ProductPersistenceId::Create("Money", Guid::Parse("b0000000-0000-4000-8000-000000000001"));
inline const auto GemsId = ProductPersistenceId::Create("Gems", Guid::Parse("b0000000-0000-4000-8000-000000000002"));
// The fixture puts this id into neither the wallet nor the currency data, so TryGet on the
// fixture's wallet returns false for it.
inline const auto FishId = ProductPersistenceId::Create("Fish", Guid::Parse("b0000000-0000-4000-8000-000000000003"));

// The wallet after its start-up step: one amount per currency it was given.
class TestWallet : public Products::ICommonProductStorage {
public:
    // Returns the same component that the wallet keeps, so a later SetValue on the result changes
    // what TryGet and GetAll hand out. The id is kept by address and must outlive the wallet.
    std::shared_ptr<ProductPersistentComponent> Add(const ProductPersistenceId& id, int amount) {
        auto component = std::make_shared<ProductPersistentComponent>();
        component->SetValue(amount);
        // Nothing checks for duplicates: adding an id twice appends a second entry, TryGet keeps
        // finding the first one and GetAll returns both.
        _amounts.emplace_back(&id, component);
        return component;
    }
    void Init() override {}
    // A linear search in the order of the Add calls. On a miss the out parameter is left as the
    // caller passed it, so the return value has to be checked first.
    bool TryGet(const ProductPersistenceId& id, std::shared_ptr<ProductPersistentComponent>& component) const override {
        for (const auto& [key, amount] : _amounts)
            if (id.Equals(key)) {
                component = amount;
                return true;
            }
        return false;
    }
    // The vector is a copy but its elements are shared, so callers see the live amounts and not a
    // snapshot of them.
    std::vector<std::shared_ptr<ProductPersistentComponent>> GetAll() const override {
        std::vector<std::shared_ptr<ProductPersistentComponent>> all;
        for (const auto& entry : _amounts) all.push_back(entry.second);
        return all;
    }
    // Goes through TryGet so that both apply the same match. It tests for an entry and not for a
    // balance: a currency added with amount 0 still counts as held.
    bool Has(const ProductPersistenceId& id) const override {
        std::shared_ptr<ProductPersistentComponent> unused;
        return TryGet(id, unused);
    }

private:
    // The keys are borrowed and the amounts are shared. A vector keeps GetAll in the order of the
    // Add calls.
    std::vector<std::pair<const ProductPersistenceId*, std::shared_ptr<ProductPersistentComponent>>> _amounts;
};

// Borrowed pointers to components that live on the engine's objects. They are null until
// MakeToggle fills them and must not be used once those objects are destroyed.
struct ToggleParts {
    ToggleView* View = nullptr;
    Button* On = nullptr;
    Button* Off = nullptr;
    Button* Switch = nullptr;
};

// SetUp builds the object tree first, then the services, then the container. No presenter is
// created here, so a test has to connect the views to the services itself. Calling MakeServices
// again stands for a restart, because the preferences outlive the services built on them.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        // The scene is empty and has to finish loading inside this call, without a frame being
        // stepped, because the objects are created directly afterwards.
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());

        auto& hud = engine.CreateObject("Hud");
        auto& counterObject = engine.CreateObject("MoneyCounter", &hud);
        moneyIcon = &engine.CreateObject("Icon", &counterObject).AddComponent<Image>();
        moneyLabel = &engine.CreateObject("Amount", &counterObject).AddComponent<Text>();
        moneyCounter = &counterObject.AddComponent<CommonProductCounterView>();
        // Fields are set by name, as a string, so renaming one in the view still compiles here and
        // shows up only when the tests run.
        SetField(*moneyCounter, "ProductId", MoneyId);
        SetField(*moneyCounter, "IconImage", Handle<Image>(moneyIcon));
        SetField(*moneyCounter, "AmountLabel", Handle<Text>(moneyLabel));
        SetField(*moneyCounter, "AmountLabelFormat", "{0:ACR}");
        auto& settingsObject = engine.CreateObject("SettingsButton", &hud);
        settingsClick = &settingsObject.AddComponent<Button>();
        settingsButton = &settingsObject.AddComponent<SettingsButtonView>();
        SetField(*settingsButton, "Button", Handle<Button>(settingsClick));

        auto& popupObject = engine.CreateObject("SettingsPopup", &hud);
        animator = &popupObject.AddComponent<Animator>(std::make_shared<AnimatorController>(
            AnimatorController::FromJson(nlohmann::json::parse(PopupController))));
        closeButton = &engine.CreateObject("Close", &popupObject).AddComponent<Button>();
        // Both toggles are complete and awake before the popup view exists, so the handles given
        // to it below already point at finished views.
        sound = MakeToggle("Sound", popupObject);
        vibro = MakeToggle("Vibro", popupObject);
        popup = &popupObject.AddComponent<SettingsPopupView>();
        SetField(*popup, "Animator", Handle<Animator>(animator));
        SetField(*popup, "HideButton", Handle<Button>(closeButton));
        SetField(*popup, "SoundToggle", Handle<ToggleView>(sound.View));
        SetField(*popup, "VibroToggle", Handle<ToggleView>(vibro.View));

        // The screen comes last because its fields refer to the button, popup and counter views
        // built above.
        screen = &hud.AddComponent<GameplayScreen>();
        SetField(*screen, "SettingsButton", Handle<SettingsButtonView>(settingsButton));
        SetField(*screen, "SettingsPopup", Handle<SettingsPopupView>(popup));
        SetField(*screen, "MoneyCounter", Handle<CommonProductCounterView>(moneyCounter));
        MakeServices();
        MakeContainer();
    }

    // Builds one toggle under the given parent and returns pointers to its parts. The fields must
    // be set between the two SetActive calls; a view that woke earlier would find no buttons to
    // bind.
    ToggleParts MakeToggle(const std::string& name, GameObject& parent) {
        auto& object = engine.CreateObject(name, &parent);
        object.SetActive(false); // the view binds its buttons when it wakes
        ToggleParts parts;
        parts.On = &engine.CreateObject("On", &object).AddComponent<Button>();
        parts.Off = &engine.CreateObject("Off", &object).AddComponent<Button>();
        parts.Switch = &engine.CreateObject("Switch", &object).AddComponent<Button>();
        parts.View = &object.AddComponent<ToggleView>();
        SetField(*parts.View, "OnState", Handle<Button>(parts.On));
        SetField(*parts.View, "OffState", Handle<Button>(parts.Off));
        SetField(*parts.View, "Switch", Handle<Button>(parts.Switch));
        object.SetActive(true);
        return parts;
    }

    // Services as a fresh start makes them: each takes its switch from the preferences.
    void MakeServices() {
        // The root object is made once and reused, so repeated calls do not pile up "Sounds"
        // objects in the scene.
        if (!soundRoot) soundRoot = &engine.CreateObject("Sounds");
        // The old service is disposed before its successor is built, so that two of them never run
        // over the same root and preferences.
        if (sounds) sounds->Dispose();
        sounds = std::make_shared<Utils::Sounds::SoundService>(
            Utils::Sounds::PlaylistData{}, Utils::Sounds::SoundsData{},
            Utils::Sounds::SoundServiceParams{Handle<GameObject>(soundRoot), group, group}, prefs);
        sounds->Init();
        sounds->Run();
        if (vibration) vibration->Dispose();
        // The clock is a callback that reads realTime through this, so a test moves the service's
        // time by assigning the field. The fixture must therefore outlive the service.
        vibration = std::make_shared<Input::VibrationService>(Input::VibrationServiceParams{}, prefs, haptics,
                                                              [this] { return realTime; });
        vibration->Init();
        vibration->Run();
    }

    // The gameplay container as far as the counters need it.
    void MakeContainer() {
        // Each call adds both currencies again, so the method is meant to run once per fixture;
        // after a second run money and gems would no longer be the entries that TryGet finds.
        money = wallet->Add(*MoneyId, 1500);
        gems = wallet->Add(*GemsId, 7);
        container = Container::CreateRoot();
        container->Bind<Products::ICommonProductStorage>().ToSelf().FromInstance(wallet).AsSingle();
        container->Bind<Products::CommonProductsData>().ToSelf().FromInstance(currencies).AsSingle();
        container->Bind<CommonProductCounterPresenterFactory>().ToSelf().AsSingle();
        // All bindings are in place before Build, and the factory is resolved only after it.
        container->Build();
        counterFactory = container->Resolve<CommonProductCounterPresenterFactory>();
    }

    void Frame(double dt = 0.1) { engine.Step(dt); }
    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame count. In floating point 0.3 / 0.1 comes out just
        // under 3, which the cast alone would cut to 2 frames; with the 0.5 it gives 3.
        for (int i = 0; i < static_cast<int>(seconds / 0.1 + 0.5); ++i) Frame();
    }

    // Keeps the order of the recorded events and drops everything but their keys, so a test can
    // compare a whole sequence with one vector.
    std::vector<std::string> EventKeys() const {
        std::vector<std::string> keys;
        for (const auto& e : analytics->Events) keys.push_back(e.Key);
        return keys;
    }

    // Declared first and so destroyed last: the services and the container below go away while the
    // engine and its objects still exist.
    Engine engine;
    Image* moneyIcon = nullptr;
    Text* moneyLabel = nullptr;
    CommonProductCounterView* moneyCounter = nullptr;
    Button* settingsClick = nullptr;
    SettingsButtonView* settingsButton = nullptr;
    Animator* animator = nullptr;
    Button* closeButton = nullptr;
    ToggleParts sound;
    ToggleParts vibro;
    SettingsPopupView* popup = nullptr;
    GameplayScreen* screen = nullptr;

    // Must stay above prefs, whose initializer takes it; members are initialized in the order of
    // declaration.
    std::shared_ptr<MemoryPrefsStore> store = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<Utils::Prefs::EnginePrefsService> prefs = std::make_shared<Utils::Prefs::EnginePrefsService>(store);
    std::shared_ptr<HapticsDevice> haptics = std::make_shared<HapticsDevice>();
    double realTime = 100;
    GameObject* soundRoot = nullptr;
    std::shared_ptr<AudioMixerGroup> group = std::make_shared<AudioMixerGroup>("Default");
    std::shared_ptr<Utils::Sounds::SoundService> sounds;
    std::shared_ptr<Input::VibrationService> vibration;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();

    std::shared_ptr<TestWallet> wallet = std::make_shared<TestWallet>();
    // Lists the same two currencies that MakeContainer adds to the wallet. A currency added to one
    // usually belongs in the other too.
    std::shared_ptr<Products::CommonProductsData> currencies = std::make_shared<Products::CommonProductsData>(
        std::vector<Products::CommonProductData>{{MoneyId, 0, "MoneyIcon"}, {GemsId, 0, "GemIcon"}});
    // The wallet's own components, not copies: setting a value here changes the balance that the
    // counters read.
    std::shared_ptr<ProductPersistentComponent> money;
    std::shared_ptr<ProductPersistentComponent> gems;
    std::shared_ptr<Container> container;
    std::shared_ptr<CommonProductCounterPresenterFactory> counterFactory;
};

} // namespace Brackwell::Dockmere::Ui::Testing

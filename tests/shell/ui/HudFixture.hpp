// A heads-up display built by hand: the settings button, the popup with its
// hide animation (the end event fires 0.5 s after "Hide"), two toggles and the
// sound and vibration services over an in-memory preferences store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/prefs/EnginePrefsService.hpp"
#include "foundation/sounds/SoundService.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/audio/AudioMixerGroup.hpp"
#include "platform/core/Engine.hpp"
#include "platform/prefs/MemoryPrefsStore.hpp"
#include "platform/services/HapticsDevice.hpp"
#include "platform/ui/Button.hpp"
#include "shell/input/VibrationService.hpp"
#include "shell/ui/GameplayScreen.hpp"
#include "shell/ui/SettingsButtonView.hpp"
#include "shell/ui/SettingsPopupView.hpp"
#include "shell/ui/ToggleView.hpp"
#include "shell/upgrades/UpgradesTestDoubles.hpp"

namespace Brackwell::Dockmere::Ui::Testing {

using namespace Brackwell::Platform;
using Upgrades::Testing::RecordingAnalytics;

constexpr const char* PopupController = R"({
  "Parameters": [{"Name": "Hide", "Type": "Trigger"}],
  "States": [{"Name": "Shown", "Length": 1, "Loop": true},
             {"Name": "Hiding", "Length": 0.5, "Events": [{"Time": 0.5, "Receiver": "Animator_Internal_OnHidden"}]}],
  "Transitions": [{"To": "Hiding", "Conditions": [{"Parameter": "Hide", "Mode": "Trigger"}]}],
  "DefaultState": "Shown"
})";

struct ToggleParts {
    ToggleView* View = nullptr;
    Button* On = nullptr;
    Button* Off = nullptr;
    Button* Switch = nullptr;
};

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());

        auto& hud = engine.CreateObject("Hud");
        auto& settingsObject = engine.CreateObject("SettingsButton", &hud);
        settingsClick = &settingsObject.AddComponent<Button>();
        settingsButton = &settingsObject.AddComponent<SettingsButtonView>(Handle<Button>(settingsClick));

        auto& popupObject = engine.CreateObject("SettingsPopup", &hud);
        animator = &popupObject.AddComponent<Animator>(std::make_shared<AnimatorController>(
            AnimatorController::FromJson(nlohmann::json::parse(PopupController))));
        closeButton = &engine.CreateObject("Close", &popupObject).AddComponent<Button>();
        sound = MakeToggle("Sound", popupObject);
        vibro = MakeToggle("Vibro", popupObject);
        popup = &popupObject.AddComponent<SettingsPopupView>();
        popup->SetParts(Handle<Animator>(animator), Handle<Button>(closeButton), Handle<ToggleView>(sound.View),
                        Handle<ToggleView>(vibro.View));

        screen = &hud.AddComponent<GameplayScreen>(Handle<SettingsButtonView>(settingsButton),
                                                   Handle<SettingsPopupView>(popup));
        MakeServices();
    }

    ToggleParts MakeToggle(const std::string& name, GameObject& parent) {
        auto& object = engine.CreateObject(name, &parent);
        ToggleParts parts;
        parts.On = &engine.CreateObject("On", &object).AddComponent<Button>();
        parts.Off = &engine.CreateObject("Off", &object).AddComponent<Button>();
        parts.Switch = &engine.CreateObject("Switch", &object).AddComponent<Button>();
        parts.View = &object.AddComponent<ToggleView>();
        parts.View->SetButtons(Handle<Button>(parts.On), Handle<Button>(parts.Off), Handle<Button>(parts.Switch));
        return parts;
    }

    // Services as a fresh start makes them: each takes its switch from the preferences.
    void MakeServices() {
        if (!soundRoot) soundRoot = &engine.CreateObject("Sounds");
        if (sounds) sounds->Dispose();
        sounds = std::make_shared<Utils::Sounds::SoundService>(
            Utils::Sounds::PlaylistData{}, Utils::Sounds::SoundsData{},
            Utils::Sounds::SoundServiceParams{Handle<GameObject>(soundRoot), group, group}, prefs);
        sounds->Init();
        sounds->Run();
        if (vibration) vibration->Dispose();
        vibration = std::make_shared<Input::VibrationService>(Input::VibrationServiceParams{}, prefs, haptics,
                                                              [this] { return realTime; });
        vibration->Init();
        vibration->Run();
    }

    void Frame(double dt = 0.1) { engine.Step(dt); }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.1 + 0.5); ++i) Frame();
    }

    std::vector<std::string> EventKeys() const {
        std::vector<std::string> keys;
        for (const auto& e : analytics->Events) keys.push_back(e.Key);
        return keys;
    }

    Engine engine;
    Button* settingsClick = nullptr;
    SettingsButtonView* settingsButton = nullptr;
    Animator* animator = nullptr;
    Button* closeButton = nullptr;
    ToggleParts sound;
    ToggleParts vibro;
    SettingsPopupView* popup = nullptr;
    GameplayScreen* screen = nullptr;

    std::shared_ptr<MemoryPrefsStore> store = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<Utils::Prefs::EnginePrefsService> prefs = std::make_shared<Utils::Prefs::EnginePrefsService>(store);
    std::shared_ptr<HapticsDevice> haptics = std::make_shared<HapticsDevice>();
    double realTime = 100;
    GameObject* soundRoot = nullptr;
    std::shared_ptr<AudioMixerGroup> group = std::make_shared<AudioMixerGroup>("Default");
    std::shared_ptr<Utils::Sounds::SoundService> sounds;
    std::shared_ptr<Input::VibrationService> vibration;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

} // namespace Brackwell::Dockmere::Ui::Testing

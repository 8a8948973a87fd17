// The gameplay screen's heads-up display: the money counter, the settings
// button and the settings popup.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "shell/ui/SettingsButtonView.hpp"
#include "shell/ui/SettingsPopupView.hpp"

namespace Brackwell::Platform {
class CloneContext;
class FieldReader;
} // namespace Brackwell::Platform

namespace Brackwell::Dockmere::Ui {

class GameplayScreen : public Platform::ComponentBase<GameplayScreen> {
public:
    GameplayScreen() = default;
    GameplayScreen(Platform::Handle<SettingsButtonView> settingsButton, Platform::Handle<SettingsPopupView> settingsPopup)
        : _settingsButton(std::move(settingsButton)), _settingsPopup(std::move(settingsPopup)) {}

    // Throw ObjectDisposed when the part is missing or gone.
    SettingsButtonView& SettingsButton() const;
    SettingsPopupView& SettingsPopup() const;

    void ReadFields(Platform::FieldReader& reader);
    void RemapHandles(Platform::CloneContext& context) override;

private:
    Platform::Handle<SettingsButtonView> _settingsButton;
    Platform::Handle<SettingsPopupView> _settingsPopup;
};

} // namespace Brackwell::Dockmere::Ui

#include "shell/ui/GameplayScreen.hpp"

#include "platform/core/CloneContext.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Ui {

DOCKMERE_COMPONENT(GameplayScreen, "GameplayScreen");

SettingsButtonView& GameplayScreen::SettingsButton() const {
    auto* button = _settingsButton.Get();
    if (!button) throw Platform::ObjectDisposed("GameplayScreen.SettingsButton");
    return *button;
}

SettingsPopupView& GameplayScreen::SettingsPopup() const {
    auto* popup = _settingsPopup.Get();
    if (!popup) throw Platform::ObjectDisposed("GameplayScreen.SettingsPopup");
    return *popup;
}

void GameplayScreen::ReadFields(Platform::FieldReader& reader) {
    reader.Field("SettingsButton", _settingsButton, Platform::FieldRule::Required())
        .Field("SettingsPopup", _settingsPopup, Platform::FieldRule::Required());
}

void GameplayScreen::RemapHandles(Platform::CloneContext& context) {
    context.RemapInPlace(_settingsButton);
    context.RemapInPlace(_settingsPopup);
}

} // namespace Brackwell::Dockmere::Ui

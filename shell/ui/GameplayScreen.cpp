/*
 * Gives typed access to the parts of the screen. Fields fills the handles, and the getters resolve
 * them at each call, so a part destroyed in the meantime leads to an exception and not to a
 * dangling reference.
 */
#include "shell/ui/GameplayScreen.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Ui {

DOCKMERE_REGISTER(Component, GameplayScreen, "GameplayScreen");

CommonProductCounterView& GameplayScreen::MoneyCounter() const {
    // The reference returned is good only while the counter lives; after a wait, callers should
    // ask again and not keep it.
    auto* counter = _moneyCounter.Get();
    if (!counter) throw Platform::ObjectDisposed("GameplayScreen.MoneyCounter");
    return *counter;
}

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

template <class V>
void GameplayScreen::Fields(V& v) {
    // The three required parts are those whose getters throw. RewardButton carries no such rule,
    // and its getter returns null instead.
    v.Field("MoneyCounter", _moneyCounter, Platform::FieldRule::Required())
        .Field("SettingsButton", _settingsButton, Platform::FieldRule::Required())
        .Field("SettingsPopup", _settingsPopup, Platform::FieldRule::Required())
        .Field("RewardButton", _rewardButton);
}

DOCKMERE_FIELDS(GameplayScreen);

} // namespace Brackwell::Dockmere::Ui

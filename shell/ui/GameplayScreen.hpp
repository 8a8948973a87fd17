// The gameplay screen's heads-up display: the money counter, the settings
// button, the settings popup and the place of the free-reward button, whose
// view the progression layer owns (held here as its object).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/GameObject.hpp"
#include "shell/ui/CommonProductCounterView.hpp"
#include "shell/ui/SettingsButtonView.hpp"
#include "shell/ui/SettingsPopupView.hpp"

namespace Brackwell::Dockmere::Ui {

class GameplayScreen : public Platform::ComponentBase<GameplayScreen> {
public:
    GameplayScreen() = default;

    // Throw ObjectDisposed when the part is missing or gone.
    CommonProductCounterView& MoneyCounter() const;
    SettingsButtonView& SettingsButton() const;
    SettingsPopupView& SettingsPopup() const;
    // Null when the screen has no free-reward button.
    Platform::GameObject* RewardButton() const { return _rewardButton.Get(); }

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<CommonProductCounterView> _moneyCounter;
    Platform::Handle<SettingsButtonView> _settingsButton;
    Platform::Handle<SettingsPopupView> _settingsPopup;
    Platform::Handle<Platform::GameObject> _rewardButton;
};

} // namespace Brackwell::Dockmere::Ui

// One opening of the settings popup: the toggles start at the sound and
// vibration switches, each press sets its switch (switching vibration on
// ticks once), and the close button hides the popup.
#pragma once

#include <memory>

#include "foundation/sounds/SoundServiceBase.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Handle.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/input/VibrationService.hpp"
#include "shell/ui/SettingsPopupView.hpp"

namespace Brackwell::Dockmere::Ui {

class SettingsPopupPresenter {
public:
    SettingsPopupPresenter(Platform::Handle<SettingsPopupView> view,
                           std::shared_ptr<Utils::Sounds::SoundServiceBase> soundService,
                           std::shared_ptr<Input::VibrationService> vibrationService);

    // Ends after the close button's first click has hidden the popup; the
    // toggles' subscriptions end with it, also when cancelled.
    Platform::Task<> RunAsync(Platform::CancellationToken ct);

private:
    Platform::Handle<SettingsPopupView> _view;
    std::shared_ptr<Utils::Sounds::SoundServiceBase> _soundService;
    std::shared_ptr<Input::VibrationService> _vibrationService;
};

} // namespace Brackwell::Dockmere::Ui

// Runs the heads-up display: shows the settings button, keeps the popup
// hidden until a settings click opens it, and runs one popup presenter per
// opening. Clicks while the popup is open or still hiding open nothing. The
// money counter runs until the screen's object is destroyed.
#pragma once

#include <memory>

#include "foundation/sounds/SoundServiceBase.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/input/VibrationService.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/ui/CommonProductCounterPresenterFactory.hpp"
#include "shell/ui/GameplayScreen.hpp"

namespace Brackwell::Dockmere::Ui {

class GameplayScreenPresenter : public Platform::IDisposable {
public:
    GameplayScreenPresenter(Platform::Handle<GameplayScreen> screen,
                            std::shared_ptr<Utils::Sounds::SoundServiceBase> soundService,
                            std::shared_ptr<Input::VibrationService> vibrationService,
                            std::shared_ptr<CommonProductCounterPresenterFactory> counterFactory);
    DOCKMERE_INJECT(GameplayScreenPresenter, Platform::Handle<GameplayScreen>,
                    std::shared_ptr<Utils::Sounds::SoundServiceBase>, std::shared_ptr<Input::VibrationService>,
                    std::shared_ptr<CommonProductCounterPresenterFactory>)
    ~GameplayScreenPresenter() override;

    void Init();
    // Starts the settings loop, which runs until Dispose, then the money
    // counter; a counter that cannot run (no such currency) throws here.
    void Run();
    void Dispose() override;

private:
    Platform::Task<> RunSettingsLoop(Platform::CancellationToken ct);

    Platform::Handle<GameplayScreen> _screen;
    std::shared_ptr<Utils::Sounds::SoundServiceBase> _soundService;
    std::shared_ptr<Input::VibrationService> _vibrationService;
    std::shared_ptr<CommonProductCounterPresenterFactory> _counterFactory;
    std::unique_ptr<Platform::CancellationTokenSource> _disposeCts;
    Platform::CancellationToken _disposeToken;
};

} // namespace Brackwell::Dockmere::Ui

/*
 * Drives the screen with a settings loop and a money counter. Init sets the starting state and
 * belongs before Run, because it hides the popup. Run starts the loop, which waits for a click,
 * shows the popup and waits for its presenter to finish before it listens again. Dispose cancels
 * the token those waits take, while the counter is tied to the screen object's destruction and not
 * to Dispose.
 */
#include "shell/ui/GameplayScreenPresenter.hpp"

#include "foundation/extensions/CancellationTokenSourceExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/rx/DisposableExtensions.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/ObservableAwait.hpp"
#include "shell/ui/SettingsPopupPresenter.hpp"

namespace Brackwell::Dockmere::Ui {

GameplayScreenPresenter::GameplayScreenPresenter(Platform::Handle<GameplayScreen> screen,
                                                 std::shared_ptr<Utils::Sounds::SoundServiceBase> soundService,
                                                 std::shared_ptr<Input::VibrationService> vibrationService,
                                                 std::shared_ptr<CommonProductCounterPresenterFactory> counterFactory)
    : _screen(std::move(screen)),
      _soundService(std::move(soundService)),
      _vibrationService(std::move(vibrationService)),
      _counterFactory(std::move(counterFactory)),
      _disposeCts(std::make_unique<Platform::CancellationTokenSource>()),
      _disposeToken(_disposeCts->Token()) {
    // Refuses only a handle that is null at construction; the screen can still go away later, so
    // the other methods look it up again.
    if (!_screen) throw Platform::ArgumentNull("screen");
}

GameplayScreenPresenter::~GameplayScreenPresenter() { Dispose(); }

void GameplayScreenPresenter::Init() {
    auto* screen = _screen.Get();
    if (!screen) throw Platform::ObjectDisposed("GameplayScreen");
    screen->SettingsButton().SetActive(true);
    screen->SettingsPopup().HideImmediate();
}

void GameplayScreenPresenter::Run() {
    // Not awaited, so Run goes on while the loop waits. As the loop starts first, it is already
    // running if the counter below throws.
    Platform::Forget(RunSettingsLoop(_disposeToken));
    auto* screen = _screen.Get();
    if (!screen) throw Platform::ObjectDisposed("GameplayScreen");
    // The counter's disposable is handed to the destroy token, so the presenter keeps nothing to
    // stop it with.
    Platform::AddTo(_counterFactory->CreateAndRun(screen->MoneyCounter()), screen->GetGameObject().DestroyToken());
}

void GameplayScreenPresenter::Dispose() { Utils::Extensions::CancelThenDispose(_disposeCts); }

Platform::Task<> GameplayScreenPresenter::RunSettingsLoop(Platform::CancellationToken ct) {
    while (true) {
        auto* screen = _screen.Get();
        if (!screen) co_return;
        co_await Platform::FirstAsync(screen->SettingsButton().OnClickAsObservable(), ct);
        // The screen may have been destroyed during the wait, so the pointer taken before it is
        // not used again.
        screen = _screen.Get();
        if (!screen) co_return;
        // A refused TryShow drops this click and goes back to waiting, so no presenter runs on a
        // popup that was not shown.
        if (!screen->SettingsPopup().TryShow()) continue;
        // Local to this pass of the loop, so it is destroyed before the next click is awaited.
        SettingsPopupPresenter popup(Platform::Handle<SettingsPopupView>(&screen->SettingsPopup()), _soundService,
                                     _vibrationService);
        // Settings clicks during this wait are not queued: the loop asks for a click again only
        // after the popup's run has ended.
        co_await popup.RunAsync(ct);
    }
}

} // namespace Brackwell::Dockmere::Ui

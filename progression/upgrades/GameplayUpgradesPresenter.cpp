/*
 * Runs the upgrade station as nested coroutines. The outer loop waits for a standing player, shows
 * screens until one closes without a purchase, then waits for the player to leave. Each screen
 * races its rows against its close button, and the rows race one another; the winning kind goes
 * into a shared optional. That optional tells the screen loop whether to play a presentation and
 * open a new screen or to stop. Disposing cancels the one source whose token runs through all of
 * it.
 */
#include "progression/upgrades/GameplayUpgradesPresenter.hpp"

#include <string>
#include <utility>
#include <vector>

#include "foundation/extensions/CancellationTokenSourceExtension.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/ObservableAwait.hpp"
#include "platform/tasks/WhenAny.hpp"
#include "shell/ads/DockmereRewardedVideoPlacements.hpp"
#include "shell/products/CommonProductStorageExtension.hpp"
#include "shell/upgrades/RewardedVideoUpgradePresenter.hpp"

namespace Brackwell::Dockmere::Progression {

using Configs::GameplayUpgradeKind;

namespace {

// Cancels a source when the scope ends, however it ends, so the waits
// bound to it unwind before what they refer to goes.
struct CancelOnExit {
    // A reference and not an owner: declare the source before the guard, so that the guard is
    // destroyed first and still has a source to cancel.
    Platform::CancellationTokenSource& Source;
    ~CancelOnExit() { Source.Cancel(); }
};

// Destroys a screen that is still there when the scope ends.
struct DestroyOnExit {
    Platform::Handle<Platform::GameObject> Object;
    // The handle is asked again at the end of the scope, so a screen that is already gone is left
    // alone.
    ~DestroyOnExit() {
        if (Platform::GameObject* o = Object.Get()) Platform::Destroy(*o);
    }
};

} // namespace

GameplayUpgradesPresenter::GameplayUpgradesPresenter(
    Platform::Handle<GameplayUpgradesTriggerView> triggerView, Platform::TemplateRef screenTemplate,
    std::shared_ptr<GameplayUpgradesScreenFactory> screenFactory, std::shared_ptr<LevelStorage> levelStorage,
    std::shared_ptr<Configs::GameplayUpgradesConfig> config, std::shared_ptr<Products::ICommonProductStorage> wallet,
    Products::ProductPersistenceIdRef upgradeProductId,
    std::shared_ptr<Utils::Ads::IRewardedVideoService> rewardedVideoService,
    std::shared_ptr<TrackingService> trackingService,
    std::shared_ptr<Input::IMotionInputBlockService> motionInputBlockService,
    std::shared_ptr<GameplayUpgradeActionsFactory> actionsFactory,
    std::shared_ptr<Utils::Analytics::IAnalyticsService> analyticsService,
    std::shared_ptr<Ui::CommonProductCounterPresenterFactory> counterPresenterFactory)
    : _triggerView(std::move(triggerView)),
      _screenTemplate(std::move(screenTemplate)),
      _screenFactory(std::move(screenFactory)),
      _levelStorage(std::move(levelStorage)),
      _config(std::move(config)),
      _wallet(std::move(wallet)),
      _upgradeProductId(std::move(upgradeProductId)),
      _rewardedVideoService(std::move(rewardedVideoService)),
      _trackingService(std::move(trackingService)),
      _motionInputBlockService(std::move(motionInputBlockService)),
      _actionsFactory(std::move(actionsFactory)),
      _analyticsService(std::move(analyticsService)),
      _counterPresenterFactory(std::move(counterPresenterFactory)),
      _disposeCts(std::make_unique<Platform::CancellationTokenSource>()) {
    // The members are tested, as the parameters have been moved from. The trigger view is not
    // tested here; RequireTriggerView reports its absence once the loop needs it.
    if (!_screenFactory) throw Platform::ArgumentNull("screenFactory");
    if (!_levelStorage) throw Platform::ArgumentNull("levelStorage");
    if (!_config) throw Platform::ArgumentNull("config");
    if (!_wallet) throw Platform::ArgumentNull("wallet");
    if (!_upgradeProductId) throw Platform::ArgumentNull("upgradeProductId");
    if (!_rewardedVideoService) throw Platform::ArgumentNull("rewardedVideoService");
    if (!_trackingService) throw Platform::ArgumentNull("trackingService");
    if (!_motionInputBlockService) throw Platform::ArgumentNull("motionInputBlockService");
    if (!_actionsFactory) throw Platform::ArgumentNull("actionsFactory");
    if (!_analyticsService) throw Platform::ArgumentNull("analyticsService");
}

// Call it once: each call starts another loop over the same view. After Dispose the source is null
// and the call does nothing.
void GameplayUpgradesPresenter::RunAsync() {
    if (!_disposeCts) return;
    Platform::Forget(StationLoopAsync(_disposeCts->Token()));
}

// A missing view is ignored here, whereas the station loop treats it as an error.
void GameplayUpgradesPresenter::SetActive(bool isActive, bool animated) {
    if (auto* view = _triggerView.Get()) view->SetActive(isActive, animated);
}

void GameplayUpgradesPresenter::Dispose() {
    Utils::Extensions::CancelThenDispose(_disposeCts);
    // The null pointer left by this is what RunAsync reads as disposed.
    _disposeCts.reset();
}

// Looked up again for each wait instead of being kept as a reference, because the view can be
// destroyed while the loop is suspended. The exception then ends the loop.
GameplayUpgradesTriggerView& GameplayUpgradesPresenter::RequireTriggerView() const {
    auto* view = _triggerView.Get();
    if (!view) throw Platform::ObjectDisposed("The player-upgrade station is gone");
    return *view;
}

Platform::Task<> GameplayUpgradesPresenter::StationLoopAsync(Platform::CancellationToken ct) {
    while (true) {
        auto standing = RequireTriggerView().WaitForStandingPlayerEnterAsync(ct);
        co_await standing;
        auto screens = ScreensLoopAsync(ct);
        co_await screens;
        // Without this wait, a player who closes the screen and stays at the station would get it
        // again at once.
        auto left = RequireTriggerView().WaitForPlayerExitAsync(ct);
        co_await left;
    }
}

Platform::Task<> GameplayUpgradesPresenter::ScreensLoopAsync(Platform::CancellationToken ct) {
    // Held until the loop ends in any way: no walking while screens are up.
    Platform::Disposable block = _motionInputBlockService->CreateBlock();
    while (true) {
        GameplayUpgradesScreen& screen = _screenFactory->Create(_screenTemplate);
        // Once the loop has been suspended, the screen is reached through this handle only, since
        // the reference above may dangle by then.
        const Platform::Handle<GameplayUpgradesScreen> screenHandle(screen);
        DestroyOnExit destroyScreen{Platform::Handle<Platform::GameObject>(screen.GetGameObject())};
        _analyticsService->ReportEvent(ScreenShowEvent, nullptr);

        // Shared ownership keeps the optional valid for RowsAsync as well, whichever side finishes
        // first. It stays empty unless a row wins.
        auto bought = std::make_shared<std::optional<GameplayUpgradeKind>>();
        {
            // Linked to the caller's token but cancelled separately: leaving this block, normally
            // or by an exception, ends the losing side of the race while the station loop's own
            // token stays live.
            auto screenCts = Platform::CancellationTokenSource::CreateLinked({ct});
            CancelOnExit endScreen{*screenCts};
            Platform::Disposable counter;
            if (auto* moneyCounter = screen.MoneyCounter()) counter = _counterPresenterFactory->CreateAndRun(*moneyCounter);
            auto rows = RowsAsync(screenHandle, bought, screenCts->Token());
            auto close = Platform::FirstAsync(screen.OnCloseButtonClickAsObservable(), screenCts->Token());
            // Which of the two won is not asked here. The optional tells it: empty after a close,
            // filled after a purchase.
            auto first = Platform::WhenAny(std::move(rows), std::move(close));
            co_await first;
            counter.Dispose();
        }

        GameplayUpgradesScreen* shown = screenHandle.Get();
        if (!shown) throw Platform::ObjectDisposed("The player-upgrade screen went before it was hidden");
        // Uses the outer token, because the screen's own token was cancelled when the block above
        // ended.
        auto hide = shown->HideAsync(ct);
        co_await hide;
        // Reported only after the hide has completed, so a run cancelled earlier leaves a show
        // event without a hide event.
        _analyticsService->ReportEvent(ScreenHideEvent, nullptr);
        // Destroyed here instead of at the end of the pass, as the screen would otherwise stay in
        // the scene for the whole presentation.
        if (Platform::GameObject* o = destroyScreen.Object.Get()) Platform::Destroy(*o);

        if (!bought->has_value()) co_return;
        // The motion block is still held during the presentation. Buying move speed, for example,
        // hides the screen, runs that kind's action and starts another pass with a new screen;
        // closing that one without buying returns above.
        std::shared_ptr<IUpgradeAction> action = _actionsFactory->Create(**bought);
        auto presentation = action->RunAsync(ct);
        co_await presentation;
    }
}

// The handle and the shared optional are taken by value, so the coroutine frame never refers to
// locals of the screen loop.
Platform::Task<> GameplayUpgradesPresenter::RowsAsync(Platform::Handle<GameplayUpgradesScreen> screen,
                                                      std::shared_ptr<std::optional<GameplayUpgradeKind>> bought,
                                                      Platform::CancellationToken ct) {
    using RowPresenter = Upgrades::RewardedVideoUpgradePresenter<GameplayUpgradeKind>;
    auto currency = Products::CommonProductStorageExtension::Get(*_wallet, *_upgradeProductId);
    GameplayUpgradesScreen* view = screen.Get();
    if (!view) throw Platform::ObjectDisposed("The player-upgrade screen is gone");
    // A local copy, because the winner's index is looked up in it after the wait, when the screen
    // may be gone.
    const std::vector<GameplayUpgradesScreen::Entry> entries = view->Entries();

    // Declared before the cancel guard, so every row's offer has unwound
    // before its presenter goes.
    std::vector<std::unique_ptr<RowPresenter>> rows;
    // A source of its own lets the losing offers be cancelled as soon as one row wins, without
    // touching the caller's token.
    auto rowsCts = Platform::CancellationTokenSource::CreateLinked({ct});
    CancelOnExit endRows{*rowsCts};
    std::vector<Platform::Task<>> offers;
    for (const auto& entry : entries) {
        std::vector<int> prices;
        // Prices keep the order of the config table: levels priced 10, 25 and 60 give a list with
        // 10 at index 0 and 60 at index 2.
        for (const auto& level : _config->GetConfigs(entry.UpgradeKind)) prices.push_back(level.UpgradePrice());
        rows.push_back(std::make_unique<RowPresenter>(
            entry.UpgradeKind, entry.UpgradeButton, entry.MaxStateView, _levelStorage, std::move(prices), currency,
            _rewardedVideoService, Ads::DockmereRewardedVideoPlacements::GetGameplayUpgrade(entry.UpgradeKind),
            _trackingService));
        // One offer is added per entry and in the same order, which keeps the indices of offers
        // and entries equal.
        offers.push_back(rows.back()->PresentSingleUpgradeAsync(rowsCts->Token()));
    }
    // Handled apart because an empty race has no winner to look up, and returning at once would
    // end the screen as if a row had finished.
    if (offers.empty()) {
        // No rows: only the close button ends the screen.
        auto never = Platform::FirstAsync(Platform::Never<Platform::Unit>(), ct);
        co_await never;
        co_return;
    }
    auto first = Platform::WhenAny(std::move(offers));
    // The index leads back to the entry: a winner of 1 means offers[1] finished first, so
    // entries[1].UpgradeKind is stored. An offer that throws skips the store and leaves the
    // optional empty.
    const std::size_t winner = co_await first;
    *bought = entries[winner].UpgradeKind;
}

} // namespace Brackwell::Dockmere::Progression

// One upgrade row: offers the kind's next level at a time, paid from the
// wallet's currency or with a watched rewarded video. An offer shows the price
// (or the maximum state at the top level), keeps the buy button's available
// look in step with the wallet and the video button's loading look in step
// with the video service, and ends after exactly one purchase. Payment, level
// raise and report happen together, synchronously, after the click or the
// video result, so an offer never pays without raising a level or raises twice.
#pragma once

#include <algorithm>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ads/IRewardedVideoService.hpp"
#include "foundation/ads/RewardedVideoServiceExtension.hpp"
#include "foundation/ads/RewardedVideoShowResult.hpp"
#include "foundation/extensions/CancellationTokenSourceExtension.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/tasks/CompletionSource.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/ObservableAwait.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/WhenAny.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/ui/RewardedVideoLoadingPresenter.hpp"
#include "shell/upgrades/IUpgradesLevelStorage.hpp"
#include "shell/upgrades/MaxStateView.hpp"
#include "shell/upgrades/RewardedVideoUpgradeButton.hpp"
#include "shell/upgrades/UpgradesTrackingService.hpp"

namespace Brackwell::Dockmere::Upgrades {

template <class TKind>
class RewardedVideoUpgradePresenter : public Platform::IDisposable {
public:
    RewardedVideoUpgradePresenter(TKind upgradeKind, Platform::Handle<RewardedVideoUpgradeButton> button,
                                  Platform::Handle<MaxStateView> maxStateView,
                                  std::shared_ptr<IUpgradesLevelStorage<TKind>> upgrades, std::vector<int> upgradePrices,
                                  std::shared_ptr<Persistence::ProductPersistentComponent> upgradeProductPersistentComponent,
                                  std::shared_ptr<Utils::Ads::IRewardedVideoService> rewardedVideoService,
                                  std::string rewardedVideoPlacement,
                                  std::shared_ptr<UpgradesTrackingService<TKind>> trackingService)
        : _disposeCts(std::make_unique<Platform::CancellationTokenSource>()),
          _disposeToken(_disposeCts->Token()),
          _upgradeKind(upgradeKind),
          _button(std::move(button)),
          _maxStateView(std::move(maxStateView)),
          _upgrades(std::move(upgrades)),
          _upgradePrices(std::move(upgradePrices)),
          _upgradeProductPersistentComponent(std::move(upgradeProductPersistentComponent)),
          _rewardedVideoService(std::move(rewardedVideoService)),
          _rewardedVideoPlacement(std::move(rewardedVideoPlacement)),
          _trackingService(std::move(trackingService)) {
        if (!_upgrades) throw Platform::ArgumentNull("upgrades");
        if (!_upgradeProductPersistentComponent) throw Platform::ArgumentNull("upgradeProductPersistentComponent");
        if (!_rewardedVideoService) throw Platform::ArgumentNull("rewardedVideoService");
        if (!_trackingService) throw Platform::ArgumentNull("trackingService");
    }
    RewardedVideoUpgradePresenter(const RewardedVideoUpgradePresenter&) = delete;
    RewardedVideoUpgradePresenter& operator=(const RewardedVideoUpgradePresenter&) = delete;
    ~RewardedVideoUpgradePresenter() override { Dispose(); }

    Platform::Task<> PresentSingleUpgradeAsync() { return PresentSingleUpgradeAsync(_disposeToken); }

    // One offer bound to ct: completes once one level is bought. At the top
    // level it only ends by cancellation.
    Platform::Task<> PresentSingleUpgradeAsync(Platform::CancellationToken ct) { return RunOffer(ct); }

    // Offers one level after another until the presenter is disposed; an
    // error ends the loop and is logged, a cancellation ends it silently.
    void PresentAllUpgradesAsync() { Platform::Forget(PresentAll()); }

    // Ends the running offer wherever it waits; nothing is paid or raised after it.
    void Dispose() override { Utils::Extensions::CancelThenDispose(_disposeCts); }

private:
    bool IsMaxLevel(int level) const { return level >= static_cast<int>(_upgradePrices.size()) - 1; }

    RewardedVideoUpgradeButton& RequireButton() const {
        auto* button = _button.Get();
        if (!button) throw Platform::ObjectDisposed("RewardedVideoUpgradeButton");
        return *button;
    }

    Platform::Task<> PresentAll() {
        const Platform::CancellationToken token = _disposeToken;
        while (!token.IsCancellationRequested()) {
            co_await RunOffer(token);
        }
    }

    Platform::Task<> RunOffer(Platform::CancellationToken ct) {
        ct.ThrowIfCancellationRequested();
        // A level below 0 offers the first step, never a price before the table.
        const int level = std::max(0, _upgrades->GetLevelProp(_upgradeKind).Value());
        if (auto* view = _maxStateView.Get()) view->SetMaximized(IsMaxLevel(level));
        if (IsMaxLevel(level)) {
            Platform::CompletionSource<> never;
            co_await never.Wait(ct);
            co_return;
        }

        const int price = _upgradePrices[static_cast<std::size_t>(level) + 1];
        RequireButton().SetAmount(price);

        // Declared in this order so that the loading refresh ends first.
        Platform::Disposable availability = _upgradeProductPersistentComponent->ValueProperty().Subscribe(
            [button = _button, price](const int& amount) {
                if (auto* b = button.Get()) b->SetAvailable(amount >= price);
            });
        Platform::Disposable loading = RunLoadingRefresh();

        bool purchased = false;
        while (!purchased) {
            auto linked = Platform::CancellationTokenSource::CreateLinked({ct});
            auto& button = RequireButton();
            Platform::Task<Platform::Unit> buyClick =
                Platform::FirstAsync(button.OnClickAsObservable(), linked->Token());
            Platform::Task<Platform::Unit> videoClick =
                Platform::FirstAsync(button.OnRewardedVideoClickAsObservable(), linked->Token());
            const std::size_t winIndex = co_await Platform::WhenAny(std::move(buyClick), std::move(videoClick));
            linked->Cancel();
            if (winIndex == 0) {
                purchased = TryUpgradeWithProductIfPossible(level);
            } else if (winIndex == 1) {
                purchased = co_await UpgradeWithRewardedVideoIfPossibleAsync(ct);
            } else {
                throw Platform::ArgumentOutOfRange("winIndex", std::to_string(winIndex), "Not supported");
            }
            linked->Dispose();
        }
    }

    bool TryUpgradeWithProductIfPossible(int levelNow) {
        const int price = _upgradePrices[static_cast<std::size_t>(levelNow) + 1];
        const int amount = _upgradeProductPersistentComponent->Value();
        if (amount < price) return false;
        _upgradeProductPersistentComponent->SetValue(amount - price);
        // What the raise notifies may close the screen and destroy this
        // presenter (a bought assistant is hired at once): the tracking goes
        // through what is held here, not through members.
        const TKind kind = _upgradeKind;
        const auto tracking = _trackingService;
        const int newLevel = std::shared_ptr(_upgrades)->Upgrade(kind);
        tracking->TrackWithProductAmountSpent(kind, newLevel, price);
        return true;
    }

    Platform::Task<bool> UpgradeWithRewardedVideoIfPossibleAsync(Platform::CancellationToken ct) {
        const Utils::Ads::RewardedVideoShowResult result =
            co_await Utils::Ads::RewardedVideoServiceExtension::TryShowRewardedVideoAsync(
                _rewardedVideoService, _rewardedVideoPlacement, ct);
        if (result != Utils::Ads::RewardedVideoShowResult::Watched) co_return false;
        // A result that arrives in the same step as the cancellation buys nothing.
        ct.ThrowIfCancellationRequested();
        // As above: the raise may destroy this presenter.
        const TKind kind = _upgradeKind;
        const auto tracking = _trackingService;
        const int newLevel = std::shared_ptr(_upgrades)->Upgrade(kind);
        tracking->TrackWithRewardedVideo(kind, newLevel);
        co_return true;
    }

    // Every frame the video button shows its loading look while the service
    // has no video to offer.
    Platform::Disposable RunLoadingRefresh() {
        return Ui::RewardedVideoLoadingPresenter::CreateAndRun(RequireButton(), _rewardedVideoService);
    }

    std::unique_ptr<Platform::CancellationTokenSource> _disposeCts;
    Platform::CancellationToken _disposeToken;
    TKind _upgradeKind;
    Platform::Handle<RewardedVideoUpgradeButton> _button;
    Platform::Handle<MaxStateView> _maxStateView;
    std::shared_ptr<IUpgradesLevelStorage<TKind>> _upgrades;
    std::vector<int> _upgradePrices;
    std::shared_ptr<Persistence::ProductPersistentComponent> _upgradeProductPersistentComponent;
    std::shared_ptr<Utils::Ads::IRewardedVideoService> _rewardedVideoService;
    std::string _rewardedVideoPlacement;
    std::shared_ptr<UpgradesTrackingService<TKind>> _trackingService;
};

} // namespace Brackwell::Dockmere::Upgrades

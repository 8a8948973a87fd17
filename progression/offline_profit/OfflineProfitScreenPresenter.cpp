/*
 * One flow runs from the offer to the wallet: RunAsync claims the offer, creates the popup and
 * owns its cleanup on failure, while PresentAsync drives the clicks, the payment and the hiding.
 * Both suspend many times, and the popup can be destroyed during any wait, so they keep handles
 * and look the object up again after waiting. The token from _disposeCts reaches the waits for a
 * click, a video and the hiding, which is how Dispose stops a flow under way.
 */
#include "progression/offline_profit/OfflineProfitScreenPresenter.hpp"

#include <exception>

#include "foundation/ads/RewardedVideoServiceExtension.hpp"
#include "foundation/analytics/AnalyticsMessage.hpp"
#include "foundation/extensions/CancellationTokenSourceExtension.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/ObservableAwait.hpp"
#include "progression/rewards/MoneyRewardEffect.hpp"
#include "shell/products/CommonProductStorageExtension.hpp"
#include "shell/ui/RewardedVideoLoadingPresenter.hpp"

namespace Brackwell::Dockmere::OfflineProfit {

using namespace Brackwell::Platform;

OfflineProfitScreenPresenter::OfflineProfitScreenPresenter(
    TemplateRef screenTemplate, Handle<GameObject> screenParent, std::shared_ptr<OfflineProfitRewardService> rewardService,
    std::shared_ptr<Products::ICommonProductStorage> commonProductStorage,
    std::shared_ptr<Utils::Ads::IRewardedVideoService> rewardedVideoService,
    std::shared_ptr<Utils::Analytics::IAnalyticsService> analyticsService, OfflineProfitScreenParams params,
    std::shared_ptr<Gameplay::Player::IPlayerCharacterService> playerCharacterService)
    : _screenTemplate(std::move(screenTemplate)),
      _screenParent(std::move(screenParent)),
      _rewardService(std::move(rewardService)),
      _commonProductStorage(std::move(commonProductStorage)),
      _rewardedVideoService(std::move(rewardedVideoService)),
      _analyticsService(std::move(analyticsService)),
      _params(std::move(params)),
      _playerCharacterService(std::move(playerCharacterService)),
      _disposeCts(std::make_unique<CancellationTokenSource>()) {
    if (!_rewardService) throw ArgumentNull("rewardService");
    if (!_commonProductStorage) throw ArgumentNull("commonProductStorage");
    if (!_rewardedVideoService) throw ArgumentNull("rewardedVideoService");
    if (!_analyticsService) throw ArgumentNull("analyticsService");
    if (!_playerCharacterService) throw ArgumentNull("playerCharacterService");
}

// After Dispose this does nothing. A second call starts a second flow, which gets an offer only if
// a new pause moment has been stored since the first one consumed its own.
void OfflineProfitScreenPresenter::Run() {
    if (!_disposeCts || _disposeCts->IsDisposed()) return;
    Forget(RunAsync(_disposeCts->Token()));
}

void OfflineProfitScreenPresenter::Dispose() { Utils::Extensions::CancelThenDispose(_disposeCts); }

Task<> OfflineProfitScreenPresenter::RunAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // The offer is used up here, before the popup exists, so a failure further down does not bring
    // it back.
    std::optional<OfflineProfitReward> reward = _rewardService->TryClaimRewardOffer();
    if (!reward) co_return;

    GameObject& screenObject = _screenTemplate.Instantiate(_screenParent.Get());
    // Taken before the first wait, because the reference may dangle by the time the failure branch
    // runs; that branch must go through the handle.
    Handle<GameObject> screenHandle(screenObject);
    std::exception_ptr failure;
    try {
        auto* screen = screenObject.GetComponent<OfflineProfitScreen>();
        if (!screen) throw InvalidOperation("The offline-profit popup '" + screenObject.Name() + "' has no OfflineProfitScreen");
        Task<> present = PresentAsync(*screen, *reward, ct);
        co_await present;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    // A cancellation is the scene going: the popup goes with it. Any other
    // failure would leave a popup that no longer answers, so it closes.
    if (!Detail::IsCancellation(failure)) {
        if (auto* popup = screenHandle.Get()) popup->GetEngine().Destroy(*popup);
    }
    std::rethrow_exception(failure);
}

Task<> OfflineProfitScreenPresenter::PresentAsync(OfflineProfitScreen& screenRef, OfflineProfitReward reward,
                                                  CancellationToken ct) {
    // screenRef is good only up to the first co_await; from then on the screen is fetched from
    // this handle each time.
    Handle<OfflineProfitScreen> screen(screenRef);
    screenRef.SetAmount(reward.GetAmount(OfflineProfitRewardKind::Simple));
    _analyticsService->ReportEvent(PopupShowEvent, nullptr);
    Disposable loading = Ui::RewardedVideoLoadingPresenter::CreateAndRun(screenRef, _rewardedVideoService);

    OfflineProfitRewardKind kind = OfflineProfitRewardKind::Simple;
    bool claimed = false;
    // Each round listens for a single click, so presses made while a video is showing are not
    // queued for the next round.
    while (!claimed) {
        auto* live = screen.Get();
        if (!live) throw ObjectDisposed("OfflineProfitScreen");
        Task<OfflineProfitRewardKind> click = FirstAsync(live->OnClaimButtonClickAsObservable(), ct);
        kind = co_await click;
        // Reported before the outcome is known: two abandoned videos followed by a simple claim
        // give three click events but one income event.
        ReportPlacement(PopupButtonClickEvent, kind, nullptr);
        if (kind == OfflineProfitRewardKind::Simple) {
            claimed = true;
        } else {
            Task<Utils::Ads::RewardedVideoShowResult> video =
                Utils::Ads::RewardedVideoServiceExtension::TryShowRewardedVideoAsync(_rewardedVideoService,
                                                                                    RewardedVideoPlacement, ct);
            const Utils::Ads::RewardedVideoShowResult result = co_await video;
            claimed = result == Utils::Ads::RewardedVideoShowResult::Watched;
            // A result that arrives with the scene going pays nothing.
            ct.ThrowIfCancellationRequested();
        }
    }

    // With a simple amount of 120, a watched video gives 240, so a wallet holding 500 ends at 740.
    const int amount = reward.GetAmount(kind);
    // Checked before the wallet is touched, so an offer without a currency pays nothing and ends
    // the flow as a failure.
    if (!reward.ProductPersistenceId()) throw InvalidOperation("The offline-profit offer names no currency");
    auto wallet = Products::CommonProductStorageExtension::Get(*_commonProductStorage, *reward.ProductPersistenceId());
    // Paid before the effect and the hiding, so a popup that vanishes or a cancellation from here
    // on cannot cost the player the reward.
    wallet->SetValue(wallet->Value() + amount);
    ReportPlacement(IncomeEvent, kind, &amount);
    // Not awaited: the effect plays while the popup hides, and it does not hold up the rest of the
    // flow.
    Forget(Rewards::MoneyRewardEffect::PlayAsync(_params, _playerCharacterService, amount, ct));

    loading.Dispose();
    auto* live = screen.Get();
    if (!live) throw ObjectDisposed("OfflineProfitScreen");
    Task<> hide = live->HideAsync(ct);
    co_await hide;
    ReportPlacement(PopupHideEvent, kind, nullptr);
    // HideAsync also completes when the screen is destroyed from outside, so the handle may be
    // empty here; the hide event has been reported either way.
    if (auto* popup = screen.Get()) popup->GetEngine().Destroy(popup->GetGameObject());
}

void OfflineProfitScreenPresenter::ReportPlacement(const char* eventKey, OfflineProfitRewardKind kind,
                                                   const int* amount) {
    // A null amount leaves the "Amount" entry out, so only the income event carries one.
    Utils::Analytics::AnalyticsMessage message;
    message.Add("Placement", std::string(ToName(kind)));
    if (amount) message.Add("Amount", static_cast<std::int32_t>(*amount));
    _analyticsService->ReportEvent(eventKey, &message);
}

} // namespace Brackwell::Dockmere::OfflineProfit

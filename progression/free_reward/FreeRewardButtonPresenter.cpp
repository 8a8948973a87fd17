/*
 * Connects the free reward button to its service. Run subscribes the view to two availability
 * values and starts a click loop; Dispose ends the subscriptions and cancels the loop's token. The
 * view is held by a handle and looked up anew in each callback and each turn of the loop, since it
 * can be destroyed first.
 */
#include "progression/free_reward/FreeRewardButtonPresenter.hpp"

#include "foundation/extensions/CancellationTokenSourceExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/ObservableAwait.hpp"

namespace Brackwell::Dockmere::FreeReward {

using namespace Brackwell::Platform;

FreeRewardButtonPresenter::FreeRewardButtonPresenter(std::shared_ptr<FreeRewardService> freeRewardService,
                                                     Handle<FreeRewardButtonView> view)
    : _freeRewardService(std::move(freeRewardService)),
      _view(std::move(view)),
      _disposeCts(std::make_unique<CancellationTokenSource>()) {
    if (!_freeRewardService) throw ArgumentNull("freeRewardService");
}

void FreeRewardButtonPresenter::Run() {
    // A second Run would otherwise subscribe twice and claim twice per click.
    if (_running || _disposeCts->IsDisposed()) return;
    _running = true;
    if (!_view.IsAlive()) throw ObjectDisposed("FreeRewardButtonView");
    Handle<FreeRewardButtonView> view = _view;
    // Held weakly so that the subscription does not keep the service alive.
    std::weak_ptr<FreeRewardService> service = _freeRewardService;
    _subscriptions.Add(_freeRewardService->IsRewardAvailableProp().Subscribe([view, service](const bool& available) {
        auto* v = view.Get();
        auto s = service.lock();
        if (!v || !s) return;
        if (!available) {
            v->Hide();
            return;
        }
        const Rewards::CommonReward reward = s->CalcFreeRewardAmount();
        // Without a product id the view is still shown, and its reward is left as it was.
        if (reward.ProductPersistenceId) v->SetReward(*reward.ProductPersistenceId, reward.Amount);
        v->Show();
    }));
    _subscriptions.Add(_freeRewardService->IsRewardedVideoAvailableProp().Subscribe([view](const bool& videoAvailable) {
        if (auto* v = view.Get()) v->SetRewardedVideoLoading(!videoAvailable);
    }));
    Forget(ClickLoopAsync(_disposeCts->Token()));
}

Task<> FreeRewardButtonPresenter::ClickLoopAsync(CancellationToken ct) {
    while (true) {
        auto* view = _view.Get();
        if (!view) co_return;
        Task<Unit> click = FirstAsync(view->OnClickAsObservable(), ct);
        co_await click;
        // Claims run one at a time: the next click is awaited only after this one ends, so a click
        // during a claim starts no second one.
        Task<bool> claim = _freeRewardService->TryGiveRewardAsync(FreeRewardSource::Button, ct);
        co_await claim;
    }
}

void FreeRewardButtonPresenter::Dispose() {
    _subscriptions.Dispose();
    Utils::Extensions::CancelThenDispose(_disposeCts);
}

} // namespace Brackwell::Dockmere::FreeReward

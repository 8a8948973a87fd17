/*
 * Polls the rewarded-video service on each frame update and hands the view the inverse of its
 * availability. Run starts the subscription, Refresh does one step and Dispose ends it. The
 * subscription handle _refresh is the only running state, so Run can start the presenter again
 * after a Dispose.
 */
#include "shell/ui/RewardedVideoLoadingPresenter.hpp"

#include "foundation/ads/IRewardedVideoService.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/rx/Observables.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

RewardedVideoLoadingPresenter::RewardedVideoLoadingPresenter(
    IRewardedVideoLoadingView& view, std::shared_ptr<Utils::Ads::IRewardedVideoService> rewardedVideoService)
    : _view(view), _rewardedVideoService(std::move(rewardedVideoService)) {
    if (!_view.IsAlive()) throw ArgumentOutOfRange("view", "", "Not a live scene component");
    if (!_rewardedVideoService) throw ArgumentNull("rewardedVideoService");
}

void RewardedVideoLoadingPresenter::Run() {
    if (IsRunning()) return;
    // The callback holds a plain this, so the subscription must end before the presenter does; the
    // destructor disposes it.
    _refresh = EveryUpdate().Subscribe([this](std::int64_t) { Refresh(); });
}

void RewardedVideoLoadingPresenter::Refresh() {
    IRewardedVideoLoadingView* view = _view.Get();
    if (!view) {
        Dispose();
        return;
    }
    view->SetRewardedVideoLoading(!_rewardedVideoService->IsAvailable());
}

void RewardedVideoLoadingPresenter::Dispose() { _refresh.Dispose(); }

Disposable RewardedVideoLoadingPresenter::CreateAndRun(
    IRewardedVideoLoadingView& view, std::shared_ptr<Utils::Ads::IRewardedVideoService> rewardedVideoService) {
    auto presenter = std::make_shared<RewardedVideoLoadingPresenter>(view, std::move(rewardedVideoService));
    presenter->Run();
    // The captured shared pointer is what keeps the presenter alive after this function returns,
    // since the frame callback does not own it.
    return Disposable::Create([presenter] { presenter->Dispose(); });
}

} // namespace Brackwell::Dockmere::Ui

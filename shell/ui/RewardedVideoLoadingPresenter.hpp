// Keeps a view's loading look in step with the rewarded-video service: every
// frame, from Run until disposal, the view is told it is loading exactly while
// no video is available. The view is a scene component held by handle, so
// the refresh stops by itself once it is destroyed.
#pragma once

#include <memory>

#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "shell/ui/IRewardedVideoLoadingView.hpp"

namespace Brackwell::Utils::Ads {
class IRewardedVideoService;
}

namespace Brackwell::Dockmere::Ui {

class RewardedVideoLoadingPresenter {
public:
    // Throws ArgumentNull for a null service and ArgumentOutOfRange for a view
    // that is not a live scene component (nothing could tell when it is gone).
    RewardedVideoLoadingPresenter(IRewardedVideoLoadingView& view,
                                  std::shared_ptr<Utils::Ads::IRewardedVideoService> rewardedVideoService);
    ~RewardedVideoLoadingPresenter() { Dispose(); }
    RewardedVideoLoadingPresenter(const RewardedVideoLoadingPresenter&) = delete;
    RewardedVideoLoadingPresenter& operator=(const RewardedVideoLoadingPresenter&) = delete;

    // Starts the per-frame refresh (the first one runs in this frame's
    // per-frame streams when called before them). Running again does nothing.
    void Run();
    // Stops the refresh; the view keeps the look it last got. Idempotent.
    void Dispose();
    bool IsRunning() const { return !_refresh.IsDisposed(); }

    // A running presenter, owned by the returned handle.
    [[nodiscard]] static Platform::Disposable CreateAndRun(
        IRewardedVideoLoadingView& view, std::shared_ptr<Utils::Ads::IRewardedVideoService> rewardedVideoService);

private:
    void Refresh();

    Platform::Handle<IRewardedVideoLoadingView> _view;
    std::shared_ptr<Utils::Ads::IRewardedVideoService> _rewardedVideoService;
    Platform::Disposable _refresh;
};

} // namespace Brackwell::Dockmere::Ui

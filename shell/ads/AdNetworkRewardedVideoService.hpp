// The rewarded-video service the game uses, over the ad network. It admits
// one full-screen video at a time and announces every start request. A
// started video is shown by the network, whose reports become this service's
// events; when the show is over (dismissed, failed to appear, or ended by the
// network) the showing count is given back and the game's pause released, so
// the next offer can start, even from inside the dismissal handlers.
// IsAvailable follows the network: false when it has no video to show.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/ads/IRewardedVideoService.hpp"
#include "foundation/timescale/IGamePauseService.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/services/IAdNetwork.hpp"
#include "shell/ads/AdNetworkInitializeService.hpp"
#include "shell/ads/ShowingFullScreenAdsCountState.hpp"

namespace Brackwell::Dockmere::Ads {

class AdNetworkRewardedVideoService : public Utils::Ads::IRewardedVideoService {
public:
    DOCKMERE_INJECT(AdNetworkRewardedVideoService, std::string, std::shared_ptr<Utils::GamePause::IGamePauseService>,
                    std::shared_ptr<AdNetworkInitializeService>, std::shared_ptr<ShowingFullScreenAdsCountState>,
                    std::shared_ptr<Platform::IAdNetwork>)
    // The ad unit id is a build setting; it is handed to the network and never logged.
    AdNetworkRewardedVideoService(std::string rewardedVideoAdUnitId,
                                  std::shared_ptr<Utils::GamePause::IGamePauseService> gamePauseService,
                                  std::shared_ptr<AdNetworkInitializeService> adNetworkInitializeService,
                                  std::shared_ptr<ShowingFullScreenAdsCountState> showingFullScreenAdsCountState,
                                  std::shared_ptr<Platform::IAdNetwork> adNetwork);
    ~AdNetworkRewardedVideoService() override;
    AdNetworkRewardedVideoService(const AdNetworkRewardedVideoService&) = delete;
    AdNetworkRewardedVideoService& operator=(const AdNetworkRewardedVideoService&) = delete;

    Platform::Event<const Utils::Ads::RewardedVideoStartRequestedEventArgs&>& RewardedVideoStartRequested() override {
        return _startRequested;
    }
    Platform::Event<const Utils::Ads::RewardedVideoHasRevealedEventArgs&>& RewardedVideoHasRevealed() override {
        return _hasRevealed;
    }
    Platform::Event<const Utils::Ads::RewardedVideoRevealFailedEventArgs&>& RewardedVideoRevealFailed() override {
        return _revealFailed;
    }
    Platform::Event<const Utils::Ads::RewardedVideoClickedEventArgs&>& RewardedVideoClicked() override { return _clicked; }
    Platform::Event<const Utils::Ads::RewardedVideoDismissedEventArgs&>& RewardedVideoDismissed() override {
        return _dismissed;
    }
    Platform::Event<const Utils::Ads::RewardedVideoLoadFailedEventArgs&>& RewardedVideoLoadFailed() override {
        return _loadFailed;
    }

    bool IsAvailable() const override;
    // An empty placement: ArgumentNull, and no event; after Dispose: ObjectDisposed.
    Utils::Ads::RewardedVideoStartResult StartRewardedVideo(std::string_view placement) override;

    // Waits for the SDK's initialisation to ask for the first video; marks the initialisation running.
    void Run();
    void Dispose();

private:
    class ShowListener;

    Utils::Ads::RewardedVideoStartResult Refuse(std::string placement, Utils::Ads::RewardedVideoStartResult result);

    std::string _rewardedVideoAdUnitId;
    std::shared_ptr<Utils::GamePause::IGamePauseService> _gamePauseService;
    std::shared_ptr<AdNetworkInitializeService> _adNetworkInitializeService;
    std::shared_ptr<ShowingFullScreenAdsCountState> _showingFullScreenAdsCountState;
    std::shared_ptr<Platform::IAdNetwork> _adNetwork;
    Platform::CompositeDisposable _disposables;
    // Listeners of shows still running hold it weakly: once this service is gone they raise nothing.
    std::shared_ptr<AdNetworkRewardedVideoService*> _self;

    Platform::Event<const Utils::Ads::RewardedVideoStartRequestedEventArgs&> _startRequested;
    Platform::Event<const Utils::Ads::RewardedVideoHasRevealedEventArgs&> _hasRevealed;
    Platform::Event<const Utils::Ads::RewardedVideoRevealFailedEventArgs&> _revealFailed;
    Platform::Event<const Utils::Ads::RewardedVideoClickedEventArgs&> _clicked;
    Platform::Event<const Utils::Ads::RewardedVideoDismissedEventArgs&> _dismissed;
    Platform::Event<const Utils::Ads::RewardedVideoLoadFailedEventArgs&> _loadFailed;
};

} // namespace Brackwell::Dockmere::Ads

/*
 * Guards, starts and follows rewarded videos. StartRewardedVideo either refuses, or takes a
 * showing count, announces the start and hands the network a ShowListener that owns the count. The
 * listener then carries the show on its own: it pauses the game on reveal, gives back what it
 * holds at the end and raises the service's events. It reaches the service only through a weak
 * pointer, so a show may outlast the service.
 */
#include "shell/ads/AdNetworkRewardedVideoService.hpp"

#include <optional>

#include "foundation/extensions/TypeTaggedLoggingExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "shell/ads/AdNetworkInitializeServiceExtension.hpp"

namespace Brackwell::Dockmere::Ads {

using namespace Utils::Ads;
using Utils::Logging::SelfLog;

// One started show: turns the network's reports into the service's events and
// gives back the showing count and the pause when the show is over.
class AdNetworkRewardedVideoService::ShowListener : public Platform::IAdNetworkListener {
public:
    ShowListener(std::weak_ptr<AdNetworkRewardedVideoService*> service, std::string placement, std::string networkName,
                 Platform::Disposable showingCount, std::shared_ptr<Utils::GamePause::IGamePauseService> pause)
        : _service(std::move(service)),
          _placement(std::move(placement)),
          _networkName(std::move(networkName)),
          _showingCount(std::move(showingCount)),
          _pause(std::move(pause)) {}
    // A listener dropped without a final report still gives back the count and the pause.
    ~ShowListener() override { End(); }

    void OnRevealed() override {
        if (_ended) return;
        _revealed = true;
        _pause->RetainPause(this);
        // Set only after RetainPause has returned, so End releases nothing that was not retained.
        _pauseRetained = true;
        if (auto* service = Service()) {
            service->_hasRevealed.Raise(RewardedVideoHasRevealedEventArgs(service, _placement, _networkName));
        }
    }
    void OnRevealFailed(const std::string& message, std::optional<int> errorCode) override {
        if (_ended) return;
        End();
        if (auto* service = Service()) {
            service->_revealFailed.Raise(
                RewardedVideoRevealFailedEventArgs(service, _placement, _networkName, message, errorCode));
        }
    }
    void OnClicked() override {
        if (_ended) return;
        // Kept for the dismissal event, which also tells whether the video was clicked.
        _clicked = true;
        if (auto* service = Service()) {
            service->_clicked.Raise(RewardedVideoClickedEventArgs(service, _placement, _networkName));
        }
    }
    void OnDismissed(Platform::AdDismissResult result) override {
        if (_ended) return;
        End();
        // Only Watched earns Watched; every other result is reported as Canceled.
        const auto showResult =
            result == Platform::AdDismissResult::Watched ? RewardedVideoShowResult::Watched : RewardedVideoShowResult::Canceled;
        if (auto* service = Service()) {
            service->_dismissed.Raise(RewardedVideoDismissedEventArgs(service, _placement, showResult, _clicked, _networkName));
        }
    }
    // A show that ends without telling how still ends the offer: a revealed
    // video counts as cut short, one never revealed as failed to appear.
    void OnShowEnded() override {
        // After a normal dismissal or a failed reveal the show has already ended, so this report
        // adds no second event.
        if (_ended) return;
        if (_revealed) OnDismissed(Platform::AdDismissResult::Canceled);
        else OnRevealFailed("The show ended without a result.", std::nullopt);
    }

private:
    // Null once the service is disposed, because Dispose drops the only lasting owner of the
    // pointer. The events are then skipped, but End still runs.
    AdNetworkRewardedVideoService* Service() const {
        auto self = _service.lock();
        return self ? *self : nullptr;
    }
    // Before the events are raised, so that their handlers may start the next video.
    void End() {
        if (_ended) return;
        // Set before anything is given back, so a nested report or a second End stops at its
        // guard.
        _ended = true;
        _showingCount.Dispose();
        // A show that failed before its reveal never retained the pause. The key is the same
        // pointer that OnRevealed passed.
        if (_pauseRetained) _pause->ReleasePause(this);
    }

    // Points to a shared cell holding the service's address, so locking it does not extend the
    // service's own life.
    std::weak_ptr<AdNetworkRewardedVideoService*> _service;
    std::string _placement;
    std::string _networkName;
    Platform::Disposable _showingCount;
    std::shared_ptr<Utils::GamePause::IGamePauseService> _pause;
    bool _pauseRetained = false;
    bool _revealed = false;
    bool _clicked = false;
    bool _ended = false;
};

AdNetworkRewardedVideoService::AdNetworkRewardedVideoService(
    std::string rewardedVideoAdUnitId, std::shared_ptr<Utils::GamePause::IGamePauseService> gamePauseService,
    std::shared_ptr<AdNetworkInitializeService> adNetworkInitializeService,
    std::shared_ptr<ShowingFullScreenAdsCountState> showingFullScreenAdsCountState,
    std::shared_ptr<Platform::IAdNetwork> adNetwork)
    : _rewardedVideoAdUnitId(std::move(rewardedVideoAdUnitId)),
      _gamePauseService(std::move(gamePauseService)),
      _adNetworkInitializeService(std::move(adNetworkInitializeService)),
      _showingFullScreenAdsCountState(std::move(showingFullScreenAdsCountState)),
      _adNetwork(std::move(adNetwork)),
      _self(std::make_shared<AdNetworkRewardedVideoService*>(this)) {}

AdNetworkRewardedVideoService::~AdNetworkRewardedVideoService() { Dispose(); }

bool AdNetworkRewardedVideoService::IsAvailable() const { return _adNetwork->IsReady(); }

// The order of the checks decides the answer: while a video is showing and the network is also not
// ready, the result is FullScreenAdsIsAlreadyShowing. Misuse throws before any event is raised.
RewardedVideoStartResult AdNetworkRewardedVideoService::StartRewardedVideo(std::string_view placement) {
    if (!_self) throw Platform::ObjectDisposed("AdNetworkRewardedVideoService");
    if (placement.empty()) throw Platform::ArgumentNull("placement");
    std::string name(placement);
    // The count state is shared, so a handle held by another user of it blocks the start here as
    // well.
    if (_showingFullScreenAdsCountState->Count() > 0) {
        return Refuse(std::move(name), RewardedVideoStartResult::FullScreenAdsIsAlreadyShowing);
    }
    if (!_adNetwork->IsReady()) return Refuse(std::move(name), RewardedVideoStartResult::NotReady);

    // Taken before the event is raised: the count goes from 0 to 1, so a handler that asks for
    // another video is refused instead of starting a second one.
    auto showingCount = _showingFullScreenAdsCountState->Increment();
    const RewardedVideoStartRequestedEventArgs record(this, name, RewardedVideoStartResult::Success);
    SelfLog(*this, "RewardedVideoStartRequested: " + record.ToString());
    _startRequested.Raise(record);
    SelfLog(*this, "ShowRewardedAd");
    // The name is copied here because Show takes the original by move below. The count now belongs
    // to the listener, whose end gives it back.
    auto listener = std::make_shared<ShowListener>(_self, name, std::string(_adNetwork->NetworkName()),
                                                   std::move(showingCount), _gamePauseService);
    _adNetwork->Show(std::move(name), std::move(listener));
    // Success means that the show was handed to the network, not that the video appeared; a later
    // failure arrives as RewardedVideoRevealFailed.
    return RewardedVideoStartResult::Success;
}

// Refusals raise the same start event as successes, so handlers must look at its result. No count
// is taken and no listener is made.
RewardedVideoStartResult AdNetworkRewardedVideoService::Refuse(std::string placement, RewardedVideoStartResult result) {
    const RewardedVideoStartRequestedEventArgs record(this, std::move(placement), result);
    SelfLog(*this, "RewardedVideoStartRequested with fail: " + record.ToString());
    _startRequested.Raise(record);
    return result;
}

void AdNetworkRewardedVideoService::Run() {
    // The callback captures this, so the subscription is kept in _disposables, which Dispose ends.
    _disposables.Add(AdNetworkInitializeServiceExtension::OnInitializedAsObservable(*_adNetworkInitializeService)
                         .Subscribe([this](const Platform::Unit&) {
                             SelfLog(*this, "InitializeRewardedVideoAds");
                             SelfLog(*this, "LoadRewardedVideo");
                         }));
    _adNetworkInitializeService->RunIfNeeded();
}

// Runs again from the destructor after an explicit call, so each step must bear repeating. Without
// _self, StartRewardedVideo throws and running listeners raise no more events.
void AdNetworkRewardedVideoService::Dispose() {
    _disposables.Dispose();
    _self.reset();
}

} // namespace Brackwell::Dockmere::Ads

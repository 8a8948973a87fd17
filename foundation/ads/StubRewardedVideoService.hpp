// A rewarded-video service with a fixed start answer. On Success the video is
// revealed and dismissed as Watched before StartRewardedVideo returns.
#pragma once

#include "foundation/ads/IRewardedVideoService.hpp"

namespace Brackwell::Utils::Ads {

// Plays a whole rewarded video synchronously, with no ad network behind it. All handlers run
// inside StartRewardedVideo, so callers must subscribe before they start a video, or they miss its
// result.
class StubRewardedVideoService : public IRewardedVideoService {
public:
    // The answer is fixed for the life of the stub; a different answer needs a new one.
    explicit StubRewardedVideoService(RewardedVideoStartResult startResult) : _startResult(startResult) {}

    Platform::Event<const RewardedVideoStartRequestedEventArgs&>& RewardedVideoStartRequested() override {
        return _startRequested;
    }
    Platform::Event<const RewardedVideoHasRevealedEventArgs&>& RewardedVideoHasRevealed() override { return _hasRevealed; }
    // The stub never raises this event itself: a start that is not Success ends with the request
    // event alone.
    Platform::Event<const RewardedVideoRevealFailedEventArgs&>& RewardedVideoRevealFailed() override {
        return _revealFailed;
    }
    Platform::Event<const RewardedVideoClickedEventArgs&>& RewardedVideoClicked() override { return _clicked; }
    Platform::Event<const RewardedVideoDismissedEventArgs&>& RewardedVideoDismissed() override { return _dismissed; }
    Platform::Event<const RewardedVideoLoadFailedEventArgs&>& RewardedVideoLoadFailed() override { return _loadFailed; }

    // False while StartRewardedVideo is raising its events, so a handler that asks during the
    // reveal or the dismissal is told no. With an answer of NotReady it is false at all times.
    bool IsAvailable() const override { return !_inProgress && _startResult == RewardedVideoStartResult::Success; }
    RewardedVideoStartResult StartRewardedVideo(std::string_view placement) override;

private:
    RewardedVideoStartResult _startResult;
    // Written only by the guard inside StartRewardedVideo, which holds a reference to it.
    bool _inProgress = false;
    Platform::Event<const RewardedVideoStartRequestedEventArgs&> _startRequested;
    Platform::Event<const RewardedVideoHasRevealedEventArgs&> _hasRevealed;
    Platform::Event<const RewardedVideoRevealFailedEventArgs&> _revealFailed;
    Platform::Event<const RewardedVideoClickedEventArgs&> _clicked;
    Platform::Event<const RewardedVideoDismissedEventArgs&> _dismissed;
    Platform::Event<const RewardedVideoLoadFailedEventArgs&> _loadFailed;
};

} // namespace Brackwell::Utils::Ads

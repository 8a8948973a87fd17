#include "foundation/ads/StubRewardedVideoService.hpp"

#include <string>

namespace Brackwell::Utils::Ads {

RewardedVideoStartResult StubRewardedVideoService::StartRewardedVideo(std::string_view placement) {
    // Cleared on every way out, so a throwing handler cannot leave the stub unavailable for good.
    struct InProgress {
        bool& Flag;
        explicit InProgress(bool& flag) : Flag(flag) { Flag = true; }
        ~InProgress() { Flag = false; }
    } inProgress{_inProgress};
    const std::string name(placement);
    _startRequested.Raise(RewardedVideoStartRequestedEventArgs(this, name, _startResult));
    if (_startResult == RewardedVideoStartResult::Success) {
        _hasRevealed.Raise(RewardedVideoHasRevealedEventArgs(this, name));
        _dismissed.Raise(RewardedVideoDismissedEventArgs(this, name, RewardedVideoShowResult::Watched));
    }
    return _startResult;
}

} // namespace Brackwell::Utils::Ads

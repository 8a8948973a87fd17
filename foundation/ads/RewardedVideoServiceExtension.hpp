// Streams over a rewarded-video service's events and the awaitable show: one
// request in, one show result out. Any dismissal or reveal failure ends a
// pending show, whatever its placement, and every handler a show added is
// removed once it has its result, is cancelled or is unsubscribed.
#pragma once

#include <memory>
#include <string>

#include "foundation/ads/IRewardedVideoService.hpp"
#include "foundation/ads/RewardedVideoShowResult.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Utils::Ads {

class RewardedVideoServiceExtension {
public:
    static Platform::Observable<RewardedVideoDismissedEventArgs> OnDismissedAsObservable(IRewardedVideoService& service);
    static Platform::Observable<RewardedVideoRevealFailedEventArgs> OnRevealFailedAsObservable(
        IRewardedVideoService& service);

    // One value, then completion: a dismissal's result, or Canceled for a reveal failure.
    static Platform::Observable<RewardedVideoShowResult> WaitForStartedRewardedVideoResult(IRewardedVideoService& service);

    // Each subscription starts one video for the placement, after its handlers
    // are in place, and yields one value: None when the start did not succeed,
    // otherwise the started video's result. A service that is gone by the
    // subscription yields None.
    static Platform::Observable<RewardedVideoShowResult> TryShowRewardedVideoAsObservable(
        const std::shared_ptr<IRewardedVideoService>& service, std::string placement);

    // The first value of TryShowRewardedVideoAsObservable. Cancelling the token
    // ends the task as cancelled and removes the handlers; a token cancelled
    // already ends it so before any video is started.
    static Platform::Task<RewardedVideoShowResult> TryShowRewardedVideoAsync(
        std::shared_ptr<IRewardedVideoService> service, std::string placement, Platform::CancellationToken ct);
};

} // namespace Brackwell::Utils::Ads

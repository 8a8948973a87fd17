#include "foundation/ads/RewardedVideoServiceExtension.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/tasks/ObservableAwait.hpp"

namespace Brackwell::Utils::Ads {

using Platform::Observable;

Observable<RewardedVideoDismissedEventArgs> RewardedVideoServiceExtension::OnDismissedAsObservable(
    IRewardedVideoService& service) {
    return Platform::FromEvent(service.RewardedVideoDismissed());
}

Observable<RewardedVideoRevealFailedEventArgs> RewardedVideoServiceExtension::OnRevealFailedAsObservable(
    IRewardedVideoService& service) {
    return Platform::FromEvent(service.RewardedVideoRevealFailed());
}

Observable<RewardedVideoShowResult> RewardedVideoServiceExtension::WaitForStartedRewardedVideoResult(
    IRewardedVideoService& service) {
    auto dismissed =
        OnDismissedAsObservable(service).Select([](const RewardedVideoDismissedEventArgs& e) { return e.ShowResult(); });
    auto revealFailed = OnRevealFailedAsObservable(service).Select(
        [](const RewardedVideoRevealFailedEventArgs&) { return RewardedVideoShowResult::Canceled; });
    return Platform::Merge(dismissed, revealFailed).Take(1);
}

Observable<RewardedVideoShowResult> RewardedVideoServiceExtension::TryShowRewardedVideoAsObservable(
    const std::shared_ptr<IRewardedVideoService>& service, std::string placement) {
    if (!service) throw Platform::ArgumentNull("service");
    std::weak_ptr<IRewardedVideoService> weak = service;
    // Subscribed second, so the result handlers are in place before the video starts.
    auto failedStart = Observable<RewardedVideoShowResult>::Create(
        [weak, placement](std::shared_ptr<Platform::IObserver<RewardedVideoShowResult>> down) {
            auto strong = weak.lock();
            auto result = RewardedVideoStartResult::None;
            try {
                if (strong) result = strong->StartRewardedVideo(placement);
            } catch (...) {
                // As an error of the stream, so the merge removes the result handlers on its way out.
                down->OnError(std::current_exception());
                return Platform::Disposable::Empty();
            }
            if (result != RewardedVideoStartResult::Success) down->OnNext(RewardedVideoShowResult::None);
            return Platform::Disposable::Empty();
        });
    return Platform::Merge(WaitForStartedRewardedVideoResult(*service), failedStart).Take(1);
}

Platform::Task<RewardedVideoShowResult> RewardedVideoServiceExtension::TryShowRewardedVideoAsync(
    std::shared_ptr<IRewardedVideoService> service, std::string placement, Platform::CancellationToken ct) {
    // FirstAsync looks at the token before it subscribes, and only subscribing starts the video: a caller
    // that has already given up gets no video it would never reward.
    return Platform::FirstAsync(TryShowRewardedVideoAsObservable(service, std::move(placement)), std::move(ct));
}

} // namespace Brackwell::Utils::Ads

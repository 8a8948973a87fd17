// A rewarded-video service that tests drive: its start answer is set by hand,
// a script may raise events inside StartRewardedVideo, and every event can
// also be raised later.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/ads/IRewardedVideoService.hpp"

namespace Brackwell::Utils::Ads::Testing {

// Public event members back the interface's accessors, so a test can raise an event directly, with
// its own arguments, as well as through the helpers below. Handlers run during the raise, on the
// caller's stack.
class FakeRewardedVideoService : public IRewardedVideoService {
public:
    Platform::Event<const RewardedVideoStartRequestedEventArgs&>& RewardedVideoStartRequested() override {
        return StartRequested;
    }
    Platform::Event<const RewardedVideoHasRevealedEventArgs&>& RewardedVideoHasRevealed() override { return HasRevealed; }
    Platform::Event<const RewardedVideoRevealFailedEventArgs&>& RewardedVideoRevealFailed() override { return RevealFailed; }
    Platform::Event<const RewardedVideoClickedEventArgs&>& RewardedVideoClicked() override { return Clicked; }
    Platform::Event<const RewardedVideoDismissedEventArgs&>& RewardedVideoDismissed() override { return Dismissed; }
    Platform::Event<const RewardedVideoLoadFailedEventArgs&>& RewardedVideoLoadFailed() override { return LoadFailed; }

    bool IsAvailable() const override { return true; }
    // The order matters: the placement and the handler counts are recorded before any event goes
    // out, so a handler that subscribes or unsubscribes during the start can't change what was
    // seen at its beginning. A refused start still raises the start-requested event, with the
    // refusing result.
    RewardedVideoStartResult StartRewardedVideo(std::string_view placement) override {
        Starts.emplace_back(placement);
        // First is the dismissed count, second the reveal-failed count, and the last start
        // overwrites both.
        HandlersAtStart = {Dismissed.HandlerCount(), RevealFailed.HandlerCount()};
        StartRequested.Raise(RewardedVideoStartRequestedEventArgs(this, std::string(placement), StartResult));
        // The script runs before the result is returned, so a dismissal raised here reaches the
        // handlers while the caller is still inside its start call.
        if (StartResult == RewardedVideoStartResult::Success && OnStarted) OnStarted(std::string(placement));
        return StartResult;
    }

    void Dismiss(RewardedVideoShowResult result, const std::string& placement = "p") {
        Dismissed.Raise(RewardedVideoDismissedEventArgs(this, placement, result));
    }
    void FailReveal(const std::string& placement = "p") {
        RevealFailed.Raise(RewardedVideoRevealFailedEventArgs(this, placement));
    }
    // Sums the six events, so zero proves that no handler is left on the service.
    std::size_t HandlerCount() const {
        return StartRequested.HandlerCount() + HasRevealed.HandlerCount() + RevealFailed.HandlerCount() +
               Clicked.HandlerCount() + Dismissed.HandlerCount() + LoadFailed.HandlerCount();
    }

    RewardedVideoStartResult StartResult = RewardedVideoStartResult::Success;
    // Runs inside a successful start, after its start-requested event.
    std::function<void(const std::string&)> OnStarted;
    std::vector<std::string> Starts;
    std::pair<std::size_t, std::size_t> HandlersAtStart{0, 0};

    Platform::Event<const RewardedVideoStartRequestedEventArgs&> StartRequested;
    Platform::Event<const RewardedVideoHasRevealedEventArgs&> HasRevealed;
    Platform::Event<const RewardedVideoRevealFailedEventArgs&> RevealFailed;
    Platform::Event<const RewardedVideoClickedEventArgs&> Clicked;
    Platform::Event<const RewardedVideoDismissedEventArgs&> Dismissed;
    Platform::Event<const RewardedVideoLoadFailedEventArgs&> LoadFailed;
};

} // namespace Brackwell::Utils::Ads::Testing

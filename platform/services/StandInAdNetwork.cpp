/*
 * Each Show starts a detached RunShow coroutine that drives the listener from reveal to end, while
 * _shows lists the shows still running. Skip and the destructor steer these coroutines only by
 * cancelling tokens: Skip cancels the source of each revealed show, the destructor the shared
 * _lifetime. RunShow tells the two apart to choose between a Canceled dismissal and silence.
 */
#include "platform/services/StandInAdNetwork.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/tasks/Waits.hpp"

namespace Brackwell::Platform {

struct StandInAdNetwork::ShowState {
    std::string Placement;
    std::shared_ptr<IAdNetworkListener> Listener;
    std::unique_ptr<CancellationTokenSource> Skip;
    bool Revealed = false;
};

StandInAdNetwork::StandInAdNetwork(Mode mode) : _mode(mode) {}

StandInAdNetwork::~StandInAdNetwork() {
    // Every running show resumes inside Cancel and unwinds while this object still exists.
    _lifetime.Cancel();
}

void StandInAdNetwork::Show(std::string placement, std::shared_ptr<IAdNetworkListener> listener) {
    if (!listener) throw ArgumentNull("listener");
    if (!Engine::Current()) throw InvalidOperation("The stand-in ad network needs a running engine.");
    auto show = std::make_shared<ShowState>();
    show->Placement = std::move(placement);
    show->Listener = std::move(listener);
    // Linking lets the one token that the dismiss delay waits on fire for a skip as well as for
    // the network's destruction.
    show->Skip = CancellationTokenSource::CreateLinked({_lifetime.Token()});
    _shows.push_back(show);
    RunShow(this, std::move(show), _lifetime.Token()).Detach();
}

void StandInAdNetwork::SetDismissDelay(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        throw ArgumentOutOfRange("seconds", std::to_string(seconds), "Must be finite and not negative");
    }
    _dismissDelaySeconds = seconds;
}

bool StandInAdNetwork::Skip() {
    // Cancelling resumes a show at once, and its coroutine then erases itself from _shows. The
    // shows are collected first so that the loop over _shows is not disturbed.
    std::vector<std::shared_ptr<ShowState>> revealed;
    for (const auto& show : _shows) {
        if (show->Revealed) revealed.push_back(show);
    }
    for (const auto& show : revealed) show->Skip->Cancel();
    return !revealed.empty();
}

Task<> StandInAdNetwork::RunShow(StandInAdNetwork* self, std::shared_ptr<ShowState> show, CancellationToken lifetime) {
    co_await NextFrame(lifetime);
    if (self->_mode == Mode::None) {
        // The show leaves the list before the callbacks, so self is not needed after them and
        // ShowingCount no longer includes this show when the listener hears of the end.
        self->Finish(show);
        show->Listener->OnRevealFailed("No video is loaded.", std::nullopt);
        show->Listener->OnShowEnded();
        co_return;
    }
    show->Revealed = true;
    show->Listener->OnRevealed();
    auto result = AdDismissResult::Watched;
    try {
        co_await DelayReal(self->_dismissDelaySeconds, show->Skip->Token());
    } catch (const OperationCanceled&) {
        // The network going away ends the show silently; anything else was a skip.
        if (lifetime.IsCancellationRequested()) throw;
        result = AdDismissResult::Canceled;
    }
    show->Listener->OnDismissed(result);
    // A listener may have destroyed the network; then there is nothing left to update.
    if (lifetime.IsCancellationRequested()) co_return;
    self->Finish(show);
    show->Listener->OnShowEnded();
}

void StandInAdNetwork::Finish(const std::shared_ptr<ShowState>& show) {
    std::erase(_shows, show);
}

} // namespace Brackwell::Platform

/*
 * Waits for the second signal of a stream, then asks the service for a review. One token source
 * covers both steps, so Dispose, which the destructor also calls, cancels the task whichever step
 * it has reached.
 */
#include "shell/review/GameplayRateAppPresenter.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/ObservableAwait.hpp"

namespace Brackwell::Dockmere::RateApp {

GameplayRateAppPresenter::GameplayRateAppPresenter(std::shared_ptr<IRateAppService> rateAppService,
                                                   Platform::Observable<Platform::Unit> flightTimelinePoints)
    : _rateAppService(std::move(rateAppService)), _flightTimelinePoints(std::move(flightTimelinePoints)) {
    if (!_rateAppService) throw Platform::ArgumentNull("rateAppService");
    if (_flightTimelinePoints.IsEmpty()) throw Platform::ArgumentNull("flightTimelinePoints");
}

GameplayRateAppPresenter::~GameplayRateAppPresenter() { Dispose(); }

void GameplayRateAppPresenter::RunAsync() {
    // The detached task gets copies of the members and a token rather than this, because it may
    // outlast the presenter. Each call starts a separate run with its own count of signals.
    Platform::Forget(Run(_rateAppService, _flightTimelinePoints, _disposeSource.Token()));
}

void GameplayRateAppPresenter::Dispose() {
    // The check lets Dispose run twice, as it does when the destructor follows an explicit call.
    if (!_disposeSource.IsDisposed()) _disposeSource.CancelThenDispose();
}

Platform::Task<> GameplayRateAppPresenter::Run(std::shared_ptr<IRateAppService> rateAppService,
                                               Platform::Observable<Platform::Unit> flightTimelinePoints,
                                               Platform::CancellationToken ct) {
    // The first flight is skipped: the review is asked for after the second one.
    co_await Platform::FirstAsync(flightTimelinePoints.Skip(1), ct);
    co_await rateAppService->RateAsync(ct);
}

} // namespace Brackwell::Dockmere::RateApp

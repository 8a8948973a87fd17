// Asks for a review once the player has seen a second flight reach its
// mid-flight point. The level hands in the merged mid-flight signals of its
// unlocked departure areas, so this presenter needs nothing of the level
// itself. RunAsync starts it without being awaited; disposing stops it.
#pragma once

#include <memory>

#include "platform/core/CancellationToken.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"
#include "shell/review/IRateAppService.hpp"

namespace Brackwell::Dockmere::RateApp {

class GameplayRateAppPresenter {
public:
    // Throws ArgumentNull for a null service or an empty stream.
    GameplayRateAppPresenter(std::shared_ptr<IRateAppService> rateAppService,
                             Platform::Observable<Platform::Unit> flightTimelinePoints);
    ~GameplayRateAppPresenter();
    GameplayRateAppPresenter(const GameplayRateAppPresenter&) = delete;
    GameplayRateAppPresenter& operator=(const GameplayRateAppPresenter&) = delete;

    // Fire and forget: an error is logged by the task library, a disposal ends it silently.
    void RunAsync();
    void Dispose();

private:
    static Platform::Task<> Run(std::shared_ptr<IRateAppService> rateAppService,
                                Platform::Observable<Platform::Unit> flightTimelinePoints,
                                Platform::CancellationToken ct);

    std::shared_ptr<IRateAppService> _rateAppService;
    Platform::Observable<Platform::Unit> _flightTimelinePoints;
    Platform::CancellationTokenSource _disposeSource;
};

} // namespace Brackwell::Dockmere::RateApp

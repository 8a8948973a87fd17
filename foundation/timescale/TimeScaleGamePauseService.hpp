// A pause built on the time scale: each retainer holds one time-scale handle
// at 0, so time stands still until every retainer has released.
#pragma once

#include <memory>
#include <unordered_map>

#include "foundation/timescale/IGamePauseService.hpp"
#include "foundation/timescale/ITimeScaleService.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::GamePause {

class TimeScaleGamePauseService : public IGamePauseService {
public:
    DOCKMERE_INJECT(TimeScaleGamePauseService, std::shared_ptr<Zorvik::TimeScale::ITimeScaleService>)
    explicit TimeScaleGamePauseService(std::shared_ptr<Zorvik::TimeScale::ITimeScaleService> timeScaleService);
    ~TimeScaleGamePauseService() override;
    TimeScaleGamePauseService(const TimeScaleGamePauseService&) = delete;
    TimeScaleGamePauseService& operator=(const TimeScaleGamePauseService&) = delete;

    // Throws ObjectDisposed after Dispose(), ArgumentNull for a null retainer
    // and InvalidOperation when the retainer already holds the pause.
    void RetainPause(const void* retainer) override;
    // Does nothing for a retainer that holds no pause, or after Dispose().
    void ReleasePause(const void* retainer) override;
    void Dispose();
    bool IsDisposed() const { return _isDisposed; }

private:
    std::shared_ptr<Zorvik::TimeScale::ITimeScaleService> _timeScaleService;
    std::unordered_map<const void*, std::shared_ptr<Zorvik::TimeScale::TimeScaleHandle>> _handleByRetainers;
    bool _isDisposed = false;
};

} // namespace Brackwell::Utils::GamePause

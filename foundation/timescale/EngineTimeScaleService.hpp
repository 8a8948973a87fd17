// Keeps the platform clock's time scale equal to the product of every live
// handle's factor, and optionally scales the physics step length with it.
// Disposing it puts the time scale back to 1 (and the step length back to
// what it was at construction).
#pragma once

#include <memory>
#include <unordered_map>

#include "foundation/timescale/ITimeScaleService.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/core/Time.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Zorvik::TimeScale {

class EngineTimeScaleService : public ITimeScaleService, public Platform::IDisposable {
public:
    DOCKMERE_INJECT(EngineTimeScaleService, bool, std::shared_ptr<Platform::Time>)
    // Over the engine's clock (the project container's Platform::Time), which must outlive it.
    EngineTimeScaleService(bool shouldScaleFixedDeltaTime, std::shared_ptr<Platform::Time> time)
        : EngineTimeScaleService(shouldScaleFixedDeltaTime, *time) {}
    EngineTimeScaleService(bool shouldScaleFixedDeltaTime, Platform::Time& time);
    ~EngineTimeScaleService() override;
    EngineTimeScaleService(const EngineTimeScaleService&) = delete;
    EngineTimeScaleService& operator=(const EngineTimeScaleService&) = delete;

    // Throws ObjectDisposed after Dispose().
    std::shared_ptr<TimeScaleHandle> CreateTimeScaleHandle() override;
    void Dispose() override;
    bool IsDisposed() const { return _isDisposed; }

private:
    void OnHandleDisposed(TimeScaleHandle& handle);
    void Refresh();

    Platform::Time& _time;
    bool _shouldScaleFixedDeltaTime;
    float _initialFixedDeltaTime;
    bool _isDisposed = false;
    // Live handles (not owned: a handle tells this service when it goes),
    // each with this service's subscription to its changes.
    std::unordered_map<TimeScaleHandle*, Platform::Disposable> _timeScaleHandles;
    // Lets handles that outlive this service find out it is gone.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

} // namespace Brackwell::Zorvik::TimeScale

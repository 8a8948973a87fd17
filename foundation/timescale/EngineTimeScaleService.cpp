/*
 * Recomputes the clock's time scale from scratch whenever a handle is created, changed or
 * disposed. Each handle reports back through a subscription and a dispose action, both leading to
 * Refresh, which multiplies the factors still in the map. After Dispose these paths return early.
 */
#include "foundation/timescale/EngineTimeScaleService.hpp"

#include <cmath>
#include <limits>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Zorvik::TimeScale {

EngineTimeScaleService::EngineTimeScaleService(bool shouldScaleFixedDeltaTime, Platform::Time& time)
    : _time(time), _shouldScaleFixedDeltaTime(shouldScaleFixedDeltaTime), _initialFixedDeltaTime(time.FixedDeltaTime()) {}

EngineTimeScaleService::~EngineTimeScaleService() { Dispose(); }

std::shared_ptr<TimeScaleHandle> EngineTimeScaleService::CreateTimeScaleHandle() {
    if (_isDisposed) throw Platform::ObjectDisposed("EngineTimeScaleService");
    auto handle = std::make_shared<TimeScaleHandle>(
        [this, lifetime = std::weak_ptr<int>(_lifetime)](TimeScaleHandle& h) {
            if (!lifetime.expired()) OnHandleDisposed(h);
        });
    auto subscription = handle->TimeScaleValueChanged([this](TimeScaleHandle&, float) { Refresh(); });
    _timeScaleHandles.emplace(handle.get(), std::move(subscription));
    Refresh();
    return handle;
}

void EngineTimeScaleService::OnHandleDisposed(TimeScaleHandle& handle) {
    if (_isDisposed) return;
    _timeScaleHandles.erase(&handle);
    Refresh();
}

void EngineTimeScaleService::Refresh() {
    if (_isDisposed) return;
    // Starting at 1 gives normal speed when no handle is left. Factors 0.5 and 3 give 1.5; factors
    // 2 and 0 give 0.
    float product = 1;
    for (const auto& [handle, subscription] : _timeScaleHandles) product *= handle->TimeScaleValue();
    // Large factors multiplied together must not reach the clock as infinity.
    if (!std::isfinite(product)) product = std::numeric_limits<float>::max();
    _time.SetTimeScale(product);
    // No physics step runs at scale 0, and a zero step length is invalid, so
    // the step keeps its last length while time stands still.
    if (_shouldScaleFixedDeltaTime && product * _initialFixedDeltaTime > 0) {
        // Scaled from the length at construction, not the current one, so repeated refreshes do
        // not compound: 0.02 at factor 0.5 gives 0.01 each time.
        _time.SetFixedDeltaTime(product * _initialFixedDeltaTime);
    }
}

void EngineTimeScaleService::Dispose() {
    if (_isDisposed) return;
    // Set before anything is restored, so handles still in use can no longer move the clock.
    _isDisposed = true;
    _timeScaleHandles.clear();
    _time.SetTimeScale(1);
    if (_shouldScaleFixedDeltaTime) _time.SetFixedDeltaTime(_initialFixedDeltaTime);
}

} // namespace Brackwell::Zorvik::TimeScale

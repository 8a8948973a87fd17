/*
 * Gives each retainer's address a time-scale handle of its own, taken on retain and disposed on
 * release. Because factors multiply, two retainers mean two zeros, and releasing one leaves time
 * stopped by the other.
 */
#include "foundation/timescale/TimeScaleGamePauseService.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::GamePause {

TimeScaleGamePauseService::TimeScaleGamePauseService(
    std::shared_ptr<Zorvik::TimeScale::ITimeScaleService> timeScaleService)
    : _timeScaleService(std::move(timeScaleService)) {}

TimeScaleGamePauseService::~TimeScaleGamePauseService() { Dispose(); }

void TimeScaleGamePauseService::RetainPause(const void* retainer) {
    if (_isDisposed) throw Platform::ObjectDisposed("TimeScaleGamePauseService");
    if (!retainer) throw Platform::ArgumentNull("retainer");
    if (_handleByRetainers.contains(retainer)) {
        throw Platform::InvalidOperation("Can't retain pause multiple times for single retainer");
    }
    auto handle = _timeScaleService->CreateTimeScaleHandle();
    _handleByRetainers.emplace(retainer, handle);
    // The retainer is recorded before its factor drops to 0, so a call back into this service
    // during the change already finds it.
    handle->SetTimeScaleValue(0);
}

void TimeScaleGamePauseService::ReleasePause(const void* retainer) {
    if (_isDisposed) return;
    auto it = _handleByRetainers.find(retainer);
    if (it == _handleByRetainers.end()) return;
    // Taken out of the map before disposal, so the map is up to date if disposing leads back here.
    auto handle = std::move(it->second);
    _handleByRetainers.erase(it);
    handle->Dispose();
}

void TimeScaleGamePauseService::Dispose() {
    if (_isDisposed) return;
    _isDisposed = true;
    auto handles = std::move(_handleByRetainers);
    _handleByRetainers.clear();
    for (auto& [retainer, handle] : handles) handle->Dispose();
}

} // namespace Brackwell::Utils::GamePause

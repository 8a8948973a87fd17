/*
 * Checks new time settings and advances two clocks per frame, applying the time scale to game time
 * but not to real time.
 */
#include "platform/core/Time.hpp"

#include <cmath>
#include <string>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

void Time::SetFixedDeltaTime(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) {
        throw ArgumentOutOfRange("fixedDeltaTime", std::to_string(dt), "Must be positive");
    }
    _fixedDeltaTime = dt;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0) || !std::isfinite(scale)) {
        throw ArgumentOutOfRange("timeScale", std::to_string(scale), "Must be finite and not negative");
    }
    _timeScale = scale;
}

void Time::Advance(double realDelta) {
    // A negative, NaN or infinite delta becomes a frame of zero length, so neither clock runs
    // backwards, yet the frame is still counted.
    if (!(realDelta >= 0) || !std::isfinite(realDelta)) realDelta = 0;
    _unscaledDeltaTime = static_cast<float>(realDelta);
    _deltaTime = static_cast<float>(realDelta * _timeScale);
    _time += realDelta * _timeScale;
    _realTimeSinceStart += realDelta;
    ++_frameCount;
}

} // namespace Brackwell::Platform

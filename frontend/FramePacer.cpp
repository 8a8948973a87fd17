#include "frontend/FramePacer.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Brackwell::Frontend {

FramePacer::FramePacer()
    : FramePacer(
          [] {
              using namespace std::chrono;
              return duration<double>(steady_clock::now().time_since_epoch()).count();
          },
          [](double seconds) {
              std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
          }) {}

FramePacer::FramePacer(Clock clock, Sleeper sleeper)
    : _clock(std::move(clock)), _sleep(std::move(sleeper)) {}

double FramePacer::WaitForNextFrame() {
    double interval = _targetFrameRate > 0 ? 1.0 / _targetFrameRate : 0.0;
    double now = _clock();
    if (!_started) {
        _started = true;
        _last = now;
        _due = now + interval;
        return 0.0;
    }
    if (interval > 0.0) {
        if (now < _due) {
            _sleep(_due - now);
            now = _clock();
        }
        // Keep the cadence when a frame is a little late; when far behind,
        // start counting again from now rather than rushing to catch up.
        _due += interval;
        if (_due <= now) {
            _due = now + interval;
        }
    }
    double delta = std::clamp(now - _last, 0.0, MaxDelta);
    _last = now;
    return delta;
}

} // namespace Brackwell::Frontend

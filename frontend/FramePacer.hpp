// Paces displayed frames: sleeps until the next frame is due at the target
// frame rate and hands back the real time since the previous frame, clamped so
// a stall (a breakpoint, a slow load) never arrives as one huge step.
#pragma once

#include <functional>

namespace Brackwell::Frontend {

class FramePacer {
public:
    // Seconds on a monotonic clock, and a sleep of the given seconds.
    using Clock = std::function<double()>;
    using Sleeper = std::function<void(double)>;

    static constexpr double MaxDelta = 1.0 / 3.0;
    static constexpr int DefaultFrameRate = 30;

    FramePacer();
    FramePacer(Clock clock, Sleeper sleeper);

    // A rate of 0 or below runs frames as fast as they come.
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    int TargetFrameRate() const { return _targetFrameRate; }

    // Waits for the frame to be due and returns the real delta in seconds,
    // at most MaxDelta. The first frame (and the first after Reset) is 0.
    double WaitForNextFrame();
    // Forgets the previous frame, so time spent paused is not handed out.
    void Reset() { _started = false; }

private:
    Clock _clock;
    Sleeper _sleep;
    int _targetFrameRate = DefaultFrameRate;
    bool _started = false;
    double _last = 0.0;
    double _due = 0.0;
};

} // namespace Brackwell::Frontend

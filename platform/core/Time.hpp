// The Time service: scaled and unscaled frame deltas, game time, the fixed
// physics step, time scale and frame count. Advanced by the FrameLoop.
#pragma once

#include <cstdint>

namespace Brackwell::Platform {

class Time {
public:
    // Real delta times the time scale.
    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Game time in seconds: scaled, frozen at time scale 0.
    double GameTime() const { return _time; }
    double RealTimeSinceStart() const { return _realTimeSinceStart; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float dt);
    float TimeScale() const { return _timeScale; }
    // Negative scales are rejected with ArgumentOutOfRange.
    void SetTimeScale(float scale);
    std::int64_t FrameCount() const { return _frameCount; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int MaxStepsPerFrame() const { return _maxStepsPerFrame; }
    void SetMaxStepsPerFrame(int n) { _maxStepsPerFrame = n; }

    // Called by the frame loop at the start of a frame.
    void Advance(double realDelta);

private:
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _time = 0;
    double _realTimeSinceStart = 0;
    float _fixedDeltaTime = 0.02f;
    float _timeScale = 1;
    std::int64_t _frameCount = 0;
    int _targetFrameRate = -1;
    int _maxStepsPerFrame = 8;
};

} // namespace Brackwell::Platform

/*
 * Emits, moves and ages particles for one component, once per frame while it is enabled. OnEnable
 * registers a callback that hands the frame's delta time to Simulate, which ages the live
 * particles and then turns the span of cycle time just covered into births, from bursts and from a
 * steady rate. Both go through Emit, which holds the particle limit, and EmitOne, which draws a
 * start from the shape. _emitting says whether the clock still produces particles; _playing can
 * outlast it until the last one dies.
 */
#include "platform/particles/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace Brackwell::Platform {

namespace {

void RequireNonNegative(float value, const char* param) {
    if (!std::isfinite(value) || value < 0) {
        throw ArgumentOutOfRange(param, std::to_string(value), "Must be finite and not negative");
    }
}

// A burst that repeats faster than this would emit without end in one step.
constexpr float MinInterval = 1e-4f;

} // namespace

// Copies the settings only. Live particles, the clock, the rate carry, the play flags and the
// frame callback stay out, since that callback is bound to the other object's address.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentBase<ParticleSystem>(other),
      _duration(other._duration),
      _looping(other._looping),
      _playOnAwake(other._playOnAwake),
      _maxParticles(other._maxParticles),
      _startLifetime(other._startLifetime),
      _startSpeed(other._startSpeed),
      _startRotation(other._startRotation),
      _shape(other._shape),
      _shapeRadius(other._shapeRadius),
      _shapeAngle(other._shapeAngle),
      _rate(other._rate),
      _bursts(other._bursts),
      _space(other._space),
      _seed(other._seed) {}

void ParticleSystem::SetDuration(float seconds) {
    // Simulate divides by the duration and subtracts it once per cycle, so at zero a looping
    // system would never leave its loop.
    if (!std::isfinite(seconds) || !(seconds > 0)) {
        throw ArgumentOutOfRange("seconds", std::to_string(seconds), "A particle system's duration must be positive");
    }
    _duration = seconds;
}

void ParticleSystem::SetMaxParticles(int count) {
    if (count < 0) throw ArgumentOutOfRange("count", std::to_string(count), "Must not be negative");
    // Lowering the limit removes no live particle; Emit just adds none until enough have died.
    _maxParticles = count;
}

void ParticleSystem::SetStartLifetime(float seconds) {
    RequireNonNegative(seconds, "seconds");
    _startLifetime = seconds;
}

void ParticleSystem::SetStartSpeed(float speed) {
    // A negative speed is allowed and sends particles against the shape's direction.
    if (!std::isfinite(speed)) throw ArgumentOutOfRange("speed", std::to_string(speed), "Must be finite");
    _startSpeed = speed;
}

void ParticleSystem::SetShape(ParticleShape shape, float radius, float angleDegrees) {
    RequireNonNegative(radius, "radius");
    RequireNonNegative(angleDegrees, "angleDegrees");
    _shape = shape;
    _shapeRadius = radius;
    _shapeAngle = std::min(angleDegrees, 90.0f);
}

void ParticleSystem::SetEmissionRate(float perSecond) {
    RequireNonNegative(perSecond, "perSecond");
    _rate = perSecond;
}

void ParticleSystem::SetBursts(std::vector<ParticleBurst> bursts) {
    for (auto& b : bursts) {
        RequireNonNegative(b.Time, "time");
        RequireNonNegative(b.Interval, "interval");
        if (b.Count < 0) throw ArgumentOutOfRange("count", std::to_string(b.Count), "Must not be negative");
        if (b.Cycles < 0) throw ArgumentOutOfRange("cycles", std::to_string(b.Cycles), "Must not be negative");
    }
    _bursts = std::move(bursts);
}

void ParticleSystem::SetBurst(std::size_t index, const ParticleBurst& burst) {
    if (index >= _bursts.size()) throw ArgumentOutOfRange("index", std::to_string(index), "No burst at this index");
    // Works on a copy, so a burst that SetBursts rejects leaves the current list as it was.
    auto bursts = _bursts;
    bursts[index] = burst;
    SetBursts(std::move(bursts));
}

void ParticleSystem::Play() {
    _particles.clear();
    // Reseeding restarts the random sequence, so the same settings and the same steps give the
    // same particles again.
    _random.SetSeed(_seed);
    _time = 0;
    _rateCarry = 0;
    _playing = true;
    _emitting = true;
}

void ParticleSystem::Stop(ParticleStopBehaviour behaviour) {
    _emitting = false;
    _playing = false;
    if (behaviour == ParticleStopBehaviour::StopEmittingAndClear) _particles.clear();
}

int ParticleSystem::Emit(int count) {
    int emitted = 0;
    // A particle dies at lifetime 0, so one born without any never lives.
    if (!(_startLifetime > 0)) return 0;
    // Does not look at _playing or _emitting, so particles can be added by hand to a stopped
    // system. Those that don't fit under the limit are dropped, not queued.
    for (; emitted < count && static_cast<int>(_particles.size()) < _maxParticles; ++emitted) EmitOne();
    return emitted;
}

void ParticleSystem::EmitOne() {
    Vector3 position(0.0f);
    Vector3 direction = Math::Forward;
    switch (_shape) {
    case ParticleShape::Point: break;
    case ParticleShape::Sphere: {
        // A uniform direction by rejection; the zero draw never gets normalised.
        Vector3 d(0.0f);
        float length = 0;
        for (int tries = 0; tries < 16 && !(length > 1e-4f && length <= 1.0f); ++tries) {
            d = Vector3(_random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f));
            length = glm::length(d);
        }
        // If all 16 tries fail, the last draw is still normalised unless it is nearly zero, in
        // which case up is used.
        direction = length > 1e-4f ? d / length : Math::Up;
        position = direction * (_shapeRadius * _random.Value());
        break;
    }
    case ParticleShape::Cone: {
        const float spin = _random.Range(0.0f, 360.0f);
        const float tilt = _random.Range(0.0f, _shapeAngle);
        // The square root spreads starts evenly over the disc's area: a draw of 0.25 gives half
        // the radius, which encloses a quarter of the area.
        const float r = _shapeRadius * std::sqrt(_random.Value());
        const float s = glm::radians(spin);
        position = Vector3(std::cos(s) * r, std::sin(s) * r, 0.0f);
        direction = Math::Euler(0, 0, spin) * (Math::Euler(tilt, 0, 0) * Math::Forward);
        break;
    }
    }
    Vector3 velocity = direction * _startSpeed;
    // World space applies the transform once, at birth, so moving the object later leaves these
    // particles where they are.
    if (_space == SimulationSpace::World) {
        const Transform& t = GetTransform();
        position = t.TransformPoint(position);
        velocity = t.TransformDirection(velocity);
    }
    Particle p;
    p.Position = position;
    p.Velocity = velocity;
    p.StartLifetime = _startLifetime;
    p.RemainingLifetime = _startLifetime;
    p.Rotation3D = _startRotation;
    _particles.push_back(p);
}

void ParticleSystem::EmitBursts(double from, double to) {
    for (const auto& b : _bursts) {
        if (b.Count <= 0) continue;
        const double interval = std::max<double>(b.Interval, MinInterval);
        // The burst's k-th cycle falls at Time + k * Interval; emit those in [from, to).
        const double firstK = std::max(0.0, std::ceil((from - b.Time) / interval - 1e-9));
        // With Time 0, Interval 0.5 and the span [0.4, 1.2), firstK is ceil(0.8) = 1 and endK is
        // ceil(2.4) = 3, so k runs over 1 and 2, at 0.5 and 1.0 seconds.
        const double endK = std::ceil((to - b.Time) / interval - 1e-9);
        double lastK = endK - 1;
        if (b.Cycles > 0) lastK = std::min(lastK, static_cast<double>(b.Cycles - 1));
        for (double k = firstK; k <= lastK; ++k) {
            const double at = b.Time + k * interval;
            if (at < from || at >= to || at >= _duration) continue;
            Emit(b.Count);
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    for (auto& p : _particles) {
        p.RemainingLifetime -= dt;
        p.Position += p.Velocity * dt;
    }
    // Removing the dead before emitting frees their room under the limit for this step's births,
    // which themselves start to age in the next step.
    std::erase_if(_particles, [](const Particle& p) { return !(p.RemainingLifetime > 0); });
    if (!_emitting) {
        if (_particles.empty()) _playing = false;
        return;
    }
    double from = _time;
    double to = _time + dt;
    // One pass per system cycle the step reaches; a step many cycles long
    // emits the last ones only, which is all the limit lets live anyway.
    const double maxCycles = 64;
    // Dropping whole cycles keeps the place within the cycle: with duration 1, from 0.25 and a
    // step of 100.5, to becomes 1.75, which ends at 0.75 just as 100.75 would.
    if (_looping && (to - from) / _duration > maxCycles) to = from + std::fmod(to - from, _duration) + _duration;
    while (true) {
        const double end = std::min<double>(to, _duration);
        EmitBursts(from, end);
        // The fraction carries over between steps: at rate 10 and steps of 0.25, the first adds
        // 2.5, emits 2 and keeps 0.5, and the next reaches 3 and emits 3.
        _rateCarry += _rate * (end - from);
        if (_rateCarry >= 1) {
            const int n = static_cast<int>(_rateCarry);
            _rateCarry -= n;
            Emit(n);
        }
        if (to < _duration) {
            _time = to;
            break;
        }
        if (!_looping) {
            _time = _duration;
            // _playing stays set here; a later step clears it once no particle is left.
            _emitting = false;
            break;
        }
        from = 0;
        to -= _duration;
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& buffer) const {
    // The buffer grows but never shrinks, so only the first entries, up to the returned count, are
    // live.
    if (buffer.size() < _particles.size()) buffer.resize(_particles.size());
    std::copy(_particles.begin(), _particles.end(), buffer.begin());
    return static_cast<int>(_particles.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& buffer, int count) {
    // A negative count becomes 0 and clears the system; a large one stops at the buffer's size or
    // the limit.
    const int n = std::clamp(count, 0, std::min(static_cast<int>(buffer.size()), _maxParticles));
    _particles.assign(buffer.begin(), buffer.begin() + n);
}

void ParticleSystem::OnEnable() {
    _phase = GetEngine().Loop().AddCallback(FramePhase::Particles, "ParticleSystem",
                                            [this] { Simulate(GetEngine().GetTime().DeltaTime()); });
    if (_playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // The callback captures this, so it must not outlive the enabled state.
    _phase.Dispose();
    Stop(ParticleStopBehaviour::StopEmittingAndClear);
}

} // namespace Brackwell::Platform

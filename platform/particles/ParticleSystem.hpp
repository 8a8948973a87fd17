// The particle model: an emitter with a particle limit, a constant start
// lifetime, a start speed, shape and seeded directions, a rate and bursts,
// simulating in local or world space. In the particles phase, in enable
// order, live particles age and move by the scaled delta and die at lifetime
// 0; then the emitter emits what fell due, never past the limit.
// Deactivation stops and clears it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/particles/Particle.hpp"
#include "platform/particles/ParticleBurst.hpp"
#include "platform/text/Random.hpp"

namespace Brackwell::Platform {

// Custom is accepted as data and simulated like Local; callers that convert
// positions to the world refuse it.
enum class SimulationSpace { Local, World, Custom };

enum class ParticleShape {
    // From the system's origin along its forward axis.
    Point,
    // From inside a sphere of ShapeRadius, outward.
    Sphere,
    // From a disc of ShapeRadius, within ShapeAngle degrees of forward.
    Cone,
};

enum class ParticleStopBehaviour { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public ComponentBase<ParticleSystem> {
public:
    ParticleSystem() = default;
    // Copies the settings; the copy starts with no particles and not playing.
    ParticleSystem(const ParticleSystem& other);

    // Settings. Each setter refuses a non-finite or negative value with
    // ArgumentOutOfRange.
    float Duration() const { return _duration; }
    void SetDuration(float seconds); // > 0
    bool Looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count);
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds);
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float speed);
    const Vector3& StartRotation3D() const { return _startRotation; }
    void SetStartRotation3D(const Vector3& degrees) { _startRotation = degrees; }
    ParticleShape Shape() const { return _shape; }
    void SetShape(ParticleShape shape, float radius = 0, float angleDegrees = 25);
    float EmissionRate() const { return _rate; }
    void SetEmissionRate(float perSecond);
    const std::vector<ParticleBurst>& Bursts() const { return _bursts; }
    void SetBursts(std::vector<ParticleBurst> bursts);
    // Throws ArgumentOutOfRange for an index past the list.
    void SetBurst(std::size_t index, const ParticleBurst& burst);
    SimulationSpace Space() const { return _space; }
    void SetSpace(SimulationSpace space) { _space = space; }
    std::uint32_t Seed() const { return _seed; }
    // Directions repeat for a seed; every Play starts the sequence again.
    void SetSeed(std::uint32_t seed) { _seed = seed; }

    // Clears and starts from the beginning of the first cycle.
    void Play();
    void Stop(ParticleStopBehaviour behaviour = ParticleStopBehaviour::StopEmitting);
    void Clear() { _particles.clear(); }
    // Emits up to n particles at once, playing or not; returns how many.
    int Emit(int count);
    bool IsPlaying() const { return _playing && (IsEmitting() || !_particles.empty()); }
    bool IsEmitting() const { return _emitting; }
    // Not emitting and no particle alive.
    bool IsStopped() const { return !_emitting && _particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle.
    float Time() const { return static_cast<float>(_time); }

    // Copies the live particles into the buffer, growing it when it is too
    // small; returns the count.
    int GetParticles(std::vector<Particle>& buffer) const;
    // The system's particles become the first n of the buffer (n is clamped
    // to the buffer's size and the limit).
    void SetParticles(const std::vector<Particle>& buffer, int count);

    // One step of the particles phase; public for tools and benchmarks.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    void EmitBursts(double from, double to);
    void EmitOne();

    float _duration = 5;
    bool _looping = true;
    bool _playOnAwake = true;
    int _maxParticles = 1000;
    float _startLifetime = 5;
    float _startSpeed = 5;
    Vector3 _startRotation{0.0f};
    ParticleShape _shape = ParticleShape::Point;
    float _shapeRadius = 0;
    float _shapeAngle = 25;
    float _rate = 0;
    std::vector<ParticleBurst> _bursts;
    SimulationSpace _space = SimulationSpace::Local;
    std::uint32_t _seed = 0;

    std::vector<Particle> _particles;
    Random _random{0};
    double _time = 0;
    double _rateCarry = 0;
    bool _playing = false;
    bool _emitting = false;
    Disposable _phase;
};

} // namespace Brackwell::Platform

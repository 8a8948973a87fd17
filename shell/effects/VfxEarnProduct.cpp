/*
 * Emits particles and draws each towards a target object as its life runs out. LateUpdate copies
 * the live particles out, blends their positions towards the goal and writes them back. Height has
 * its own ease curve, apart from the horizontal axes, so the flight can bend. Update watches for
 * the system to stop and signals it through _stopSubject, with _isStopped keeping later frames
 * from signalling again.
 */
#include "shell/effects/VfxEarnProduct.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Exceptions.hpp"
#include "platform/particles/Particle.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tween/Easing.hpp"

namespace Brackwell::Brinewisp::Vfx {

DOCKMERE_REGISTER(Component, VfxEarnProduct, "VfxEarnProduct");

namespace {

// One key of an ease curve in content: {"Time", "Value", "InTangent", "OutTangent"}.
struct CurveKeyRecord {
    Platform::CurveKey Key;
    template <class V>
    void Fields(V& v) {
        v.Field("Time", Key.Time)
            .Field("Value", Key.Value)
            .Field("InTangent", Key.InTangent)
            .Field("OutTangent", Key.OutTangent);
    }
};

// Leaves the curve as it was when the field is absent, so a default survives; a field that is
// present but empty is reported as a failure. Keys are passed on in content order.
void ReadCurve(Platform::FieldReader& reader, const char* field, Platform::EaseCurve& curve) {
    if (!reader.Has(field)) {
        reader.Skip(field);
        return;
    }
    std::vector<CurveKeyRecord> records;
    reader.Field(field, records);
    if (records.empty()) reader.Fail(reader.FieldPath(field), "needs at least one key");
    std::vector<Platform::CurveKey> keys;
    for (const auto& r : records) keys.push_back(r.Key);
    curve = Platform::EaseCurve(std::move(keys));
}

// Does not clamp t, so an ease value above 1 overshoots: Lerp(2, 10, 1.25) gives 12.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

} // namespace

// Copies the settings but not _isStopped or _stopSubject, so a copy signals its own stop and
// inherits no subscribers. A new setting has to be added to this list too, or copies will lose it.
VfxEarnProduct::VfxEarnProduct(const VfxEarnProduct& other)
    : ComponentBase(other),
      _particleSystem(other._particleSystem),
      _xzEase(other._xzEase),
      _yEase(other._yEase),
      _remainingLifetimeThreshold(other._remainingLifetimeThreshold),
      _attractionTarget(other._attractionTarget) {}

template <class V>
void VfxEarnProduct::Fields(V& v) {
    v.Field("ParticleSystem", _particleSystem, Platform::FieldRule::Required())
        .Field("RemainingLifetimeThreshold", _remainingLifetimeThreshold, Platform::FieldRule::Above(0))
        .Field("AttractionTarget", _attractionTarget);
    // Ease curves are read through their key records.
    if constexpr (Platform::IsFieldReader<V>) {
        ReadCurve(v, "XzEase", _xzEase);
        ReadCurve(v, "YEase", _yEase);
    } else {
        // Other visitors take the curves directly; ReadCurve accepts only a FieldReader, so that
        // branch must not be compiled for them.
        v.Field("XzEase", _xzEase).Field("YEase", _yEase);
    }
}

DOCKMERE_FIELDS(VfxEarnProduct);

void VfxEarnProduct::Emit(int particlesAmount) {
    if (Platform::ParticleSystem* system = _particleSystem.Get()) system->Emit(particlesAmount);
}

void VfxEarnProduct::Update() {
    Platform::ParticleSystem* system = _particleSystem.Get();
    if (!system || _isStopped || !system->IsStopped()) return;
    // Set before the signal, so a subscriber that leads back into Update cannot trigger a second
    // one.
    _isStopped = true;
    _stopSubject.OnNext();
}

void VfxEarnProduct::LateUpdate() {
    Platform::ParticleSystem* system = _particleSystem.Get();
    Platform::GameObject* target = _attractionTarget.Get();
    if (!system || !target || system->ParticleCount() == 0) return;

    std::vector<Platform::Particle> particles(static_cast<std::size_t>(system->ParticleCount()));
    // Only the first count entries were filled, so the loop and the write-back stop there.
    const int count = system->GetParticles(particles);

    // The target's position is in world space, while a Local system keeps its particles relative
    // to itself. Without the conversion they would head for a shifted point whenever the system is
    // moved, turned or scaled.
    Platform::Vector3 goal = target->GetTransform().Position();
    switch (system->Space()) {
    case Platform::SimulationSpace::Local: goal = system->GetTransform().InverseTransformPoint(goal); break;
    case Platform::SimulationSpace::World: break;
    default: throw Platform::InvalidOperation("The earn-product effect cannot attract particles in a custom space");
    }

    for (int i = 0; i < count; ++i) {
        Platform::Particle& p = particles[static_cast<std::size_t>(i)];
        // The threshold is kept above 0; a particle with no life left counts as arrived.
        const float t = 1.0f - Platform::Math::Clamp01(p.RemainingLifetime / _remainingLifetimeThreshold);
        // Here t stays 0 until the remaining life falls below the threshold, then climbs to 1 at
        // the end of life. With a threshold of 0.5, a particle with 0.4 left has t = 0.2, and one
        // with 0.1 left has t = 0.8.
        const float ex = Platform::Easing::Evaluate(_xzEase, t, 1.0f);
        const float ey = Platform::Easing::Evaluate(_yEase, t, 1.0f);
        // Each blend starts from the current position, already pulled by earlier frames, so the
        // pull builds up: an ease value of 0.5 in two successive frames leaves a quarter of the
        // distance to a still goal, apart from the particle's own motion.
        p.Position.x = Lerp(p.Position.x, goal.x, ex);
        p.Position.z = Lerp(p.Position.z, goal.z, ex);
        p.Position.y = Lerp(p.Position.y, goal.y, ey);
    }
    // The changes so far are in the copies; this call hands them to the system.
    system->SetParticles(particles, count);
}

} // namespace Brackwell::Brinewisp::Vfx

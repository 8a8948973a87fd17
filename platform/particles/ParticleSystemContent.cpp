// The content form of the engine's particle system, so effect templates can
// be authored as files: {"type": "ParticleSystem", "fields": {"Duration": 1,
// "Looping": false, "PlayOnAwake": true, "MaxParticles": 50, "StartLifetime":
// 0.6, "StartSpeed": 2, "EmissionRate": 0, "Space": "World", "Shape":
// "Sphere", "ShapeRadius": 0.3, "ShapeAngle": 25, "Seed": 7,
// "Bursts": [{"Time": 0, "Count": 12, "Cycles": 1, "Interval": 0.01}]}}.
// The particle system keeps its type free of the file format; its reader lives here.
#include <string>

#include "platform/particles/ParticleBurst.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

namespace {

using Platform::FieldReader;
using Platform::FieldRule;

// Wraps one burst so that its four fields can be read as a record inside a list. The burst type
// itself then needs to know nothing of field names or rules.
struct BurstRecord {
    Platform::ParticleBurst Burst;
    template <class V>
    void Fields(V& v) {
        // Interval must be above zero, while Time, Count and Cycles may be zero.
        v.Field("Time", Burst.Time, FieldRule::AtLeast(0))
            .Field("Count", Burst.Count, FieldRule::AtLeast(0))
            .Field("Cycles", Burst.Cycles, FieldRule::AtLeast(0))
            .Field("Interval", Burst.Interval, FieldRule::Above(0));
    }
};

// Hands a field to its setter only when the key is present. An absent key never reaches the
// setter, so the system keeps the value it already had and the defaults stay in ParticleSystem
// alone.
template <class T, class Set>
void Optional(FieldReader& reader, const char* key, const FieldRule& rule, Set set) {
    if (!reader.Has(key)) {
        reader.Skip(key);
        return;
    }
    T value{};
    reader.Field(key, value, rule);
    set(value);
}

// Matches the exact spelling, so "world" is refused where "World" is taken. Nothing is returned
// after Fail, so this relies on Fail not coming back.
Platform::SimulationSpace ParseSpace(FieldReader& reader, const std::string& text) {
    if (text == "Local") return Platform::SimulationSpace::Local;
    if (text == "World") return Platform::SimulationSpace::World;
    if (text == "Custom") return Platform::SimulationSpace::Custom;
    reader.Fail(reader.FieldPath("Space"), "'" + text + "' is not a SimulationSpace (one of: Local, World, Custom)");
}

// Works like ParseSpace, and likewise counts on Fail to leave the function.
Platform::ParticleShape ParseShape(FieldReader& reader, const std::string& text) {
    if (text == "Point") return Platform::ParticleShape::Point;
    if (text == "Sphere") return Platform::ParticleShape::Sphere;
    if (text == "Cone") return Platform::ParticleShape::Cone;
    reader.Fail(reader.FieldPath("Shape"), "'" + text + "' is not a ParticleShape (one of: Point, Sphere, Cone)");
}

// Applies the fields through the public setters, so a value has to pass both the rule given here
// and the setter's own check.
void ReadParticleSystem(Platform::ParticleSystem& system, FieldReader& reader) {
    Optional<float>(reader, "Duration", FieldRule::Above(0), [&](float v) { system.SetDuration(v); });
    Optional<bool>(reader, "Looping", {}, [&](bool v) { system.SetLooping(v); });
    Optional<bool>(reader, "PlayOnAwake", {}, [&](bool v) { system.SetPlayOnAwake(v); });
    Optional<int>(reader, "MaxParticles", FieldRule::AtLeast(0), [&](int v) { system.SetMaxParticles(v); });
    Optional<float>(reader, "StartLifetime", FieldRule::AtLeast(0), [&](float v) { system.SetStartLifetime(v); });
    Optional<float>(reader, "StartSpeed", FieldRule::AtLeast(0), [&](float v) { system.SetStartSpeed(v); });
    Optional<float>(reader, "EmissionRate", FieldRule::AtLeast(0), [&](float v) { system.SetEmissionRate(v); });
    Optional<std::uint32_t>(reader, "Seed", {}, [&](std::uint32_t v) { system.SetSeed(v); });
    Optional<std::string>(reader, "Space", {}, [&](const std::string& v) { system.SetSpace(ParseSpace(reader, v)); });

    // SetShape takes shape, radius and angle together, so the three are gathered first and set
    // once. The shape starts from the system's own, but the radius and angle start from 0 and 25.
    // A new system given only "ShapeRadius": 0.3 ends up with SetShape(Point, 0.3, 25).
    Platform::ParticleShape shape = system.Shape();
    float radius = 0;
    float angle = 25;
    Optional<std::string>(reader, "Shape", {}, [&](const std::string& v) { shape = ParseShape(reader, v); });
    Optional<float>(reader, "ShapeRadius", FieldRule::AtLeast(0), [&](float v) { radius = v; });
    Optional<float>(reader, "ShapeAngle", FieldRule::AtLeast(0), [&](float v) { angle = v; });
    // Runs even when none of the three keys is present.
    system.SetShape(shape, radius, angle);

    Optional<std::vector<BurstRecord>>(reader, "Bursts", {}, [&](const std::vector<BurstRecord>& records) {
        // Unwraps the records into a plain list, which replaces the old one in a single call. An
        // empty list in the file therefore removes the bursts, while a missing key leaves them
        // alone.
        std::vector<Platform::ParticleBurst> bursts;
        for (const auto& r : records) bursts.push_back(r.Burst);
        system.SetBursts(std::move(bursts));
    });
}

} // namespace

DOCKMERE_REGISTER(Component, Platform::ParticleSystem, "ParticleSystem", ReadParticleSystem);

} // namespace Brackwell::Platform

/*
 * Runs one particle system through short simulated spans and checks what is alive, where it is and
 * when it ends. The fixture prepares a silent one-shot system; a test changes its settings, starts
 * it with Play or adds particles directly with Emit, then advances the engine by whole frames and
 * reads the count or a copy of the particles. Since births and deaths happen at exact frames, the
 * expected counts depend on the frame length and on the order of these calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/particles/ParticleSystem.hpp"

using namespace Brackwell::Platform;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // A power of two, so that frame times add up without rounding: 32 frames are exactly one
    // second. Exact counts and positions in the tests rely on this.
    static constexpr double Dt = 1.0 / 32;

    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        object = &engine.CreateObject("Burst");
        // The object is inactive while it is set up. An active one could start playing by itself
        // before SetPlayOnAwake(false) is reached.
        object->SetActive(false);
        system = &object->AddComponent<ParticleSystem>();
        system->SetPlayOnAwake(false);
        system->SetLooping(false);
        system->SetDuration(1.0f);
        object->SetActive(true);
    }
    void Frames(int n) { engine.RunFrames(n, Dt); }

    Engine engine;
    GameObject* object = nullptr;
    ParticleSystem* system = nullptr;
};

} // namespace

TEST_F(ParticleSystemTest, SpreadBurstEmitsOnePerCycleAndAllLiveUntilTheirLifetimeEnds) {
    // n = 12 over about a second, as the flight reward does it.
    system->SetMaxParticles(12);
    system->SetStartLifetime(2.1f);
    // The values are time, count, cycles and interval: one particle at a time, 12 times, a twelfth
    // of a second apart, with the last at 11/12 s.
    system->SetBursts({{0.0f, 1, 12, 1.0f / 12}});
    system->Play();
    EXPECT_EQ(system->ParticleCount(), 0) << "nothing is emitted inside Play";
    struct Check {
        int Frame;
        int Alive;
    };
    // A cycle due at t is emitted in the step whose span [start, end) holds t.
    const Check checks[] = {{1, 1}, {3, 2}, {16, 6}, {32, 12}, {64, 12}};
    int frame = 0;
    for (const auto& c : checks) {
        // The frames in the table count from Play, so only the difference to the previous check is
        // run.
        Frames(c.Frame - frame);
        frame = c.Frame;
        EXPECT_EQ(system->ParticleCount(), c.Alive) << "after frame " << c.Frame;
    }
    EXPECT_FALSE(system->IsEmitting()) << "a one-shot system stops emitting after its duration";
    EXPECT_FALSE(system->IsStopped()) << "particles still live";
    // Frame 104 is at 3.25 s, and the last particle dies at about 0.92 + 2.1 = 3.02 s.
    Frames(40); // past 2.1 s after the last birth, near 0.92 s
    EXPECT_EQ(system->ParticleCount(), 0) << "2.1 s after their birth every particle has died";
    EXPECT_TRUE(system->IsStopped());
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, ParticlesDieAtLifetimeZero) {
    system->SetStartLifetime(0.25f);
    // Emit works without Play, and the particle ages although the system is not playing. Its 0.25
    // s are 8 frames: after 7 it has 1/32 s left and an age of 7/8.
    system->Emit(1);
    Frames(7);
    ASSERT_EQ(system->ParticleCount(), 1);
    std::vector<Particle> buffer;
    system->GetParticles(buffer);
    EXPECT_FLOAT_EQ(buffer[0].RemainingLifetime, 0.03125f);
    EXPECT_FLOAT_EQ(buffer[0].NormalizedAge(), 0.875f);
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 0) << "dies when its remaining lifetime reaches 0";
}

TEST_F(ParticleSystemTest, AZeroLifetimeNeverDividesByZero) {
    system->SetStartLifetime(0);
    system->SetBursts({{0.0f, 5, 1, 0.0f}});
    system->Play();
    EXPECT_EQ(system->Emit(3), 0) << "a particle born without a lifetime never lives";
    Frames(2);
    EXPECT_EQ(system->ParticleCount(), 0);
    Particle p;
    p.StartLifetime = 0;
    p.RemainingLifetime = 0;
    EXPECT_EQ(p.NormalizedAge(), 1.0f);
    // A remaining lifetime above the start lifetime can be written by hand, so the age is also
    // checked with a numerator that is not 0.
    p.RemainingLifetime = 2;
    EXPECT_EQ(p.NormalizedAge(), 1.0f) << "no NaN or infinity from 2 / 0";
}

TEST_F(ParticleSystemTest, TheLimitCapsBurstsAndEmit) {
    system->SetMaxParticles(5);
    system->SetBursts({{0.0f, 10, 1, 0.0f}});
    system->Play();
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 5);
    EXPECT_EQ(system->Emit(3), 0);
    system->SetMaxParticles(7);
    // Emit returns how many were really born. The 5 living particles count towards the new limit
    // of 7, which leaves room for 2 of the 3.
    EXPECT_EQ(system->Emit(3), 2);
}

TEST_F(ParticleSystemTest, LoopingSystemsRepeatBurstsEachCycleAndRateAddsUp) {
    system->SetLooping(true);
    system->SetDuration(0.5f);
    // A cycle count of 0 means no fixed number. In a duration of 0.5 the second burst fires at
    // 0.25 and 0.375; 0.5 already belongs to the next cycle.
    system->SetBursts({{0.0f, 2, 1, 0.0f}, {0.25f, 1, 0, 0.125f}}); // the second repeats until the cycle ends
    system->Play();
    Frames(32);
    EXPECT_EQ(system->ParticleCount(), 2 * (2 + 2)) << "two cycles, each 2 + 2 particles";
    EXPECT_TRUE(system->IsEmitting());

    system->SetBursts({});
    system->SetEmissionRate(32);
    // Play clears the 8 particles from before. At 32 per second one is then born per frame, and
    // the sum must carry on over the end of each half-second cycle.
    system->Play();
    Frames(32);
    EXPECT_EQ(system->ParticleCount(), 32);
}

TEST_F(ParticleSystemTest, WorldParticlesStayPutWhileLocalOnesFollowTheSystem) {
    auto& tr = object->GetTransform();
    tr.SetPosition({10, 0, 0});
    // Without a speed, only the choice of space decides where the particles are.
    system->SetStartSpeed(0);
    system->SetSpace(SimulationSpace::World);
    system->Emit(1);
    // Changing the space does not convert the particle already born: its stored position is still
    // read as (10, 0, 0) below.
    system->SetSpace(SimulationSpace::Local);
    system->Emit(1);
    tr.SetPosition({20, 0, 0});
    Frames(1);
    std::vector<Particle> buffer;
    ASSERT_EQ(system->GetParticles(buffer), 2);
    EXPECT_EQ(buffer[0].Position, Vector3(10, 0, 0)) << "world space: born at the system's world position";
    EXPECT_EQ(buffer[1].Position, Vector3(0, 0, 0)) << "local space: relative to the system, wherever it goes";
    EXPECT_EQ(tr.TransformPoint(buffer[1].Position), Vector3(20, 0, 0));
}

TEST_F(ParticleSystemTest, ParticlesAreReadableAndWritable) {
    system->SetStartRotation3D({0, 90, 0});
    system->SetStartSpeed(1);
    system->Emit(3);
    std::vector<Particle> buffer;
    ASSERT_EQ(system->GetParticles(buffer), 3);
    EXPECT_EQ(buffer[0].Rotation3D, Vector3(0, 90, 0));
    EXPECT_EQ(buffer[0].Velocity, Vector3(0, 0, 1)) << "a point shape emits along forward";
    buffer[1].Position = {5, 5, 5};
    buffer[1].Velocity = {0, 0, 0};
    // Only the first two entries are taken over, which also replaces the three living particles:
    // the count drops to 2.
    system->SetParticles(buffer, 2);
    Frames(1);
    // Deliberately too small for the two particles.
    std::vector<Particle> after(1);
    ASSERT_EQ(system->GetParticles(after), 2) << "the buffer grows to fit";
    EXPECT_EQ(after[1].Position, Vector3(5, 5, 5));
    EXPECT_FLOAT_EQ(after[0].Position.z, 0.03125f) << "particles move by velocity times the step";
}

TEST_F(ParticleSystemTest, PlayStopAndDeactivation) {
    system->SetBursts({{0.0f, 3, 1, 0.0f}});
    system->Play();
    Frames(1);
    system->Stop();
    EXPECT_EQ(system->ParticleCount(), 3) << "stop lets the particles live on";
    EXPECT_FALSE(system->IsEmitting());
    system->Play();
    EXPECT_EQ(system->ParticleCount(), 0) << "play clears and restarts";
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 3);
    object->SetActive(false);
    EXPECT_TRUE(system->IsStopped()) << "deactivation stops and clears";
    // Has to be set before the object is activated again, since activation is the moment at which
    // it takes effect.
    system->SetPlayOnAwake(true);
    object->SetActive(true);
    EXPECT_TRUE(system->IsEmitting());
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, SeededDirectionsRepeatAndHaveTheStartSpeed) {
    system->SetShape(ParticleShape::Sphere, 1.0f);
    system->SetStartSpeed(2);
    system->SetSeed(42);
    // The twin is a copy with the same shape, speed and seed. It also takes over that it does not
    // play on awake, so both systems start at the Play below.
    auto& other = engine.CreateObject("Twin").AddComponent<ParticleSystem>(*system);
    for (auto* s : {system, &other}) {
        s->Play();
        s->Emit(8);
    }
    std::vector<Particle> a, b;
    system->GetParticles(a);
    other.GetParticles(b);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(a[i].Velocity, b[i].Velocity) << i;
        EXPECT_NEAR(glm::length(a[i].Velocity), 2.0f, 1e-4f) << i;
        // No frame has run since Emit, so these are the places of birth, which must lie within the
        // sphere's radius of 1.
        EXPECT_LE(glm::length(a[i].Position), 1.0f + 1e-4f) << i;
    }
    system->SetShape(ParticleShape::Cone, 0.5f, 30);
    system->Play();
    system->Emit(8);
    system->GetParticles(a);
    for (int i = 0; i < 8; ++i) {
        // The z of a unit vector is the cosine of its angle to forward, so acos gives how far a
        // particle strays from the axis. The cone's 30 degrees are measured from the axis to its
        // side, not across.
        const float angle = glm::degrees(std::acos(glm::normalize(a[i].Velocity).z));
        EXPECT_LE(angle, 30.0f + 1e-3f) << i;
    }
}

TEST_F(ParticleSystemTest, BadSettingsAreRefused) {
    EXPECT_THROW(system->SetDuration(0), ArgumentOutOfRange);
    EXPECT_THROW(system->SetStartLifetime(-1), ArgumentOutOfRange);
    // NaN needs a case of its own: every ordering comparison with it is false, so a plain test for
    // values below 0 would let it through.
    EXPECT_THROW(system->SetStartLifetime(std::nanf("")), ArgumentOutOfRange);
    EXPECT_THROW(system->SetMaxParticles(-1), ArgumentOutOfRange);
    EXPECT_THROW(system->SetBursts({{0, -1, 1, 0}}), ArgumentOutOfRange);
    EXPECT_THROW(system->SetBursts({{0, 1, 1, INFINITY}}), ArgumentOutOfRange);
    EXPECT_THROW(system->SetBurst(0, {}), ArgumentOutOfRange) << "the list is empty";
    // One default burst makes index 0 valid. SetBurst replaces an entry that exists and does not
    // lengthen the list.
    system->SetBursts({{}});
    system->SetBurst(0, {0, 4, 4, 0.25f});
    EXPECT_EQ(system->Bursts()[0].Cycles, 4);
}

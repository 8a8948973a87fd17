/*
 * Exercises two effect components on a running engine: one draws particles toward a target and
 * reports when its system stops, the other spawns copies of a template that remove themselves
 * after a lifetime. The fixtures load a scene, build the objects and fill the component fields
 * directly. Attraction is checked by calling LateUpdate by hand, while lifetimes and stop events
 * are checked by running engine time. Field limits are tested by reading JSON, since the content
 * error's text is part of what is checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/particles/Particle.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/ReadContext.hpp"
#include "platform/scene_io/TemplateLibrary.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tween/EaseCurve.hpp"
#include "shell/effects/OneShotFxSpawner.hpp"
#include "shell/effects/OneShotFxSpawnerExtension.hpp"
#include "shell/effects/VfxEarnProduct.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Brinewisp::Vfx;

namespace {

// A power of two, so the step is exact in binary and repeated frames add up without rounding
// drift.
constexpr double Frame = 1.0 / 32;

// Reads a component's fields as a scene file under root would give them.
template <class T>
void ReadFromContent(T& component, GameObject& root, const char* fields, const TemplateLibrary* templates = nullptr) {
    ReadContext context("scenes/Harbour.json");
    context.AddRoot(root);
    context.SetTemplates(templates);
    const nlohmann::json object = nlohmann::json::parse(fields);
    // The type name and dot become the prefix of the field path in error messages, as in
    // "VfxEarnProduct.RemainingLifetimeThreshold".
    FieldReader reader(context, object, root.Name(), ShortTypeName<T>() + ".");
    ReadFieldsOf(component, reader);
    reader.Finish();
    // Comes after the fields have been read, and inside this helper, so an error raised here
    // reaches ContentErrorOf just as a field error does.
    context.ResolveDeferred();
}

// The message of the ContentError f throws, or "" when it throws none.
template <class F>
std::string ContentErrorOf(F f) {
    // Other exception types pass through and fail the test. An empty result also fails the
    // callers, because the text they search for is not in it.
    try {
        f();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Harbour", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }
    Engine engine;
};

// A burst whose particles are placed by hand, drawn toward a target at
// (10, 20, 30) with a threshold of 1 s and linear eases.
class EarnProductTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        GameObject& burst = engine.CreateObject("MoneyBurst");
        system = &burst.AddComponent<ParticleSystem>();
        // Bursts are emitted by hand; added to an active object it has already started playing.
        system->SetPlayOnAwake(false);
        system->Stop(ParticleStopBehaviour::StopEmittingAndClear);
        system->SetSpace(SimulationSpace::World);
        effect = &burst.AddComponent<VfxEarnProduct>();
        SetField(*effect, "ParticleSystem", Handle<ParticleSystem>(*system));
        SetField(*effect, "RemainingLifetimeThreshold", 1.0f);
        target = &engine.CreateObject("MoneyAnchor");
        target->GetTransform().SetPosition({10, 20, 30});
        SetField(*effect, "AttractionTarget", Handle<GameObject>(*target));
    }

    // One particle at the origin with the given remaining lifetime, after one attraction pass.
    Vector3 AttractOnce(float remainingLifetime) {
        // Puts in a single particle, replacing those of an earlier call. LateUpdate is called
        // directly, so no simulation step ages or moves the particle, and the position read back
        // is the work of the attraction alone.
        Particle p;
        p.RemainingLifetime = remainingLifetime;
        p.StartLifetime = 2;
        system->SetParticles({p}, 1);
        effect->LateUpdate();
        std::vector<Particle> out;
        system->GetParticles(out);
        // The checked access throws if the particle is gone, which matters for the calls with no
        // lifetime left.
        return out.at(0).Position;
    }

    // These point to objects held by the engine, which the base fixture owns and which therefore
    // outlives them.
    ParticleSystem* system = nullptr;
    VfxEarnProduct* effect = nullptr;
    GameObject* target = nullptr;
};

// The pull is the share of the threshold already used up. With 0.5 s left of 1 s that share is
// 0.5, and half the way from the origin to (10, 20, 30) is (5, 10, 15).
TEST_F(EarnProductTest, ParticlesAreDrawnHarderAsTheirLifeRunsOut) {
    struct Case {
        float Remaining;
        Vector3 Expected;
    };
    const Case cases[] = {
        {1.5f, {0, 0, 0}},   // above the threshold: left alone
        {1.0f, {0, 0, 0}},   // at the threshold: left alone
        {0.5f, {5, 10, 15}}, // half the threshold left: halfway
        {0.0f, {10, 20, 30}}, // no life left: on the target
    };
    for (const Case& c : cases) {
        const Vector3 p = AttractOnce(c.Remaining);
        EXPECT_NEAR(p.x, c.Expected.x, 1e-4) << "remaining " << c.Remaining;
        EXPECT_NEAR(p.y, c.Expected.y, 1e-4) << "remaining " << c.Remaining;
        EXPECT_NEAR(p.z, c.Expected.z, 1e-4) << "remaining " << c.Remaining;
    }
}

TEST_F(EarnProductTest, HorizontalAndVerticalEasesShapeThePathSeparately) {
    // Height moves at once; the horizontal plane not until the end.
    SetField(*effect, "XzEase", EaseCurve({{0, 0, 0, 0}, {0.99f, 0, 0, 0}, {1, 1, 0, 0}}));
    SetField(*effect, "YEase", EaseCurve({{0, 1, 0, 0}}));
    // With half the threshold left both curves are read at 0.5. The horizontal one is still 0
    // there, as it rises only after 0.99, so x and z stay put; the vertical one is 1 throughout,
    // so y is already 20.
    const Vector3 p = AttractOnce(0.5f);
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    EXPECT_NEAR(p.y, 20, 1e-4);
}

// Particle positions are local here, so the result is turned back into world space before it is
// compared. The system is both shifted and rotated, so that leaving out either part of the
// conversion would show.
TEST_F(EarnProductTest, ALocalSpaceSystemDeliversToTheTargetsWorldPositionWhileItMoves) {
    system->SetSpace(SimulationSpace::Local);
    system->GetTransform().SetPosition({4, 0, 0});
    system->GetTransform().SetRotation(Math::Euler(0, 90, 0));
    const Vector3 local = AttractOnce(0.0f);
    EXPECT_LT(glm::distance(system->GetTransform().TransformPoint(local), Vector3(10, 20, 30)), 1e-3);

    // A second pass from a new place catches a transform kept from the first one.
    system->GetTransform().SetPosition({-7, 3, 2});
    const Vector3 moved = AttractOnce(0.0f);
    EXPECT_LT(glm::distance(system->GetTransform().TransformPoint(moved), Vector3(10, 20, 30)), 1e-3);
}

TEST_F(EarnProductTest, ACustomSimulationSpaceIsRefused) {
    system->SetSpace(SimulationSpace::Custom);
    Particle p;
    // One particle is present, so the refusal is tested with something to place.
    system->SetParticles({p}, 1);
    EXPECT_THROW(effect->LateUpdate(), InvalidOperation);
}

// Zero itself is refused, unlike the spawner's lifetime, where zero is allowed. The same text goes
// into the JSON and into the expected message, which must repeat the offending value.
TEST_F(EarnProductTest, AThresholdThatIsNotAboveZeroIsRefused) {
    for (const char* bad : {"0", "-1"}) {
        const std::string fields = std::string(R"({"ParticleSystem": {"ref": "MoneyBurst"}, "RemainingLifetimeThreshold": )") +
                                   bad + "}";
        const std::string message =
            ContentErrorOf([&] { ReadFromContent(*effect, effect->GetGameObject(), fields.c_str()); });
        EXPECT_NE(message.find("VfxEarnProduct.RemainingLifetimeThreshold: " + std::string(bad) + " must be above 0"),
                  std::string::npos)
            << bad << ": " << message;
    }
}

TEST_F(EarnProductTest, TheStopStreamFiresOnceEachTimeTheSystemStopsAfterEnabling) {
    system->SetStartLifetime(0.1f);
    system->SetStartSpeed(0);
    int stops = 0;
    Disposable subscription = effect->OnStopAsObservable().Subscribe([&](const Unit&) { ++stops; });

    effect->Emit(3);
    // At most 0.0625 s pass in whole frames, less than the 0.1 s the particles live. The next run
    // takes the total well past that, so the system stops within it.
    engine.RunFor(0.05, Frame);
    EXPECT_EQ(stops, 0) << "particles are still alive";
    engine.RunFor(0.2, Frame);
    EXPECT_EQ(stops, 1);
    engine.RunFor(0.2, Frame);
    EXPECT_EQ(stops, 1) << "a stopped system fires once, not every frame";

    // The subscription is not renewed: the second stop must arrive through the one made before the
    // object was switched off.
    effect->GetGameObject().SetActive(false);
    effect->GetGameObject().SetActive(true);
    effect->Emit(2);
    engine.RunFor(0.3, Frame);
    EXPECT_EQ(stops, 2) << "re-enabling arms the stream again";
}

class OneShotFxSpawnerTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A template is not a child of the owner, and the owner has no other children, so the
        // child count is the number of living copies.
        GameObject& sparks = engine.CreateTemplate("Sparks");
        owner = &engine.CreateObject("Forge");
        spawner = &owner->AddComponent<OneShotFxSpawner>();
        SetField(*spawner, "Template", TemplateRef("Sparks", sparks));
        SetField(*spawner, "Lifetime", 0.5f);
    }
    GameObject* owner = nullptr;
    OneShotFxSpawner* spawner = nullptr;
};

TEST_F(OneShotFxSpawnerTest, EachPlayMakesACopyUnderTheRootThatDestroysItselfAfterItsLifetime) {
    GameObject& root = engine.CreateObject("FxRoot");
    // The cast gives both list entries the same pointer type. Null stands for an unset root, in
    // which case copies go under the spawner's own object.
    for (GameObject* explicitRoot : {static_cast<GameObject*>(nullptr), &root}) {
        SCOPED_TRACE(explicitRoot ? "explicit root" : "no root set");
        SetField(*spawner, "FxRoot", Handle<GameObject>(explicitRoot));
        GameObject& expectedParent = explicitRoot ? root : *owner;
        spawner->Play();
        spawner->Play();
        // The copies exist as soon as Play returns, with no frame run. They are still there after
        // 0.4 s of their 0.5 s lifetime and gone by 0.6 s.
        ASSERT_EQ(expectedParent.ChildCount(), 2u);
        engine.RunFor(0.4, Frame);
        EXPECT_EQ(expectedParent.ChildCount(), 2u);
        engine.RunFor(0.2, Frame);
        EXPECT_EQ(expectedParent.ChildCount(), 0u);
    }
}

TEST_F(OneShotFxSpawnerTest, PlayAsyncWaitsTheLifetimeAndCancellingLeavesTheInstanceToDieOnTime) {
    Task<> full = OneShotFxSpawnerExtension::PlayAsync(*spawner, {});
    engine.RunFor(0.4, Frame);
    EXPECT_FALSE(full.IsCompleted());
    engine.RunFor(0.2, Frame);
    EXPECT_TRUE(full.IsCompletedSuccessfully());

    CancellationTokenSource cts;
    Task<> cut = OneShotFxSpawnerExtension::PlayAsync(*spawner, cts.Token());
    cts.Cancel();
    // Cancelling ends the task at once, without a frame, but it ends only the waiting.
    EXPECT_TRUE(cut.IsCanceled());
    // The copy from the first play is already gone, so the one counted here belongs to the
    // cancelled play.
    EXPECT_EQ(owner->ChildCount(), 1u);
    engine.RunFor(0.6, Frame);
    EXPECT_EQ(owner->ChildCount(), 0u);
}

TEST_F(OneShotFxSpawnerTest, ANegativeLifetimeIsRefusedAndZeroIsGoneAtTheEndOfTheFrame) {
    TemplateLibrary templates(engine);
    templates.Declare("Sparks", "templates/Sparks.json", nlohmann::json::parse(R"({"name": "Sparks"})"));
    // The library has to be filled before the fields are read, so that "Sparks" can be found and
    // the lifetime is what the error is about.
    templates.ReadDeclared();
    const std::string message = ContentErrorOf([&] {
        ReadFromContent(*spawner, *owner, R"({"Template": {"template": "Sparks"}, "Lifetime": -1})", &templates);
    });
    EXPECT_NE(message.find("OneShotFxSpawner.Lifetime: -1 is below the minimum 0"), std::string::npos) << message;
    SetField(*spawner, "Lifetime", 0.0f);
    spawner->Play();
    // A single step is enough: with no lifetime the copy does not last into a second frame.
    engine.Step(Frame);
    EXPECT_EQ(owner->ChildCount(), 0u);
}

} // namespace

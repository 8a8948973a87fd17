/*
 * Tests two components that act on an Animator: one keeps a float parameter moving from a random
 * start, the other applies the animator as soon as it is added. Both run in a real engine scene
 * with a controller of one looping state, and time moves only through Step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/extensions/AnimatorUpdatePrewarm.hpp"
#include "foundation/extensions/RandomStateEntryPosition.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/text/Random.hpp"

using namespace Brackwell::Platform;
using Brackwell::Utils::AnimatorUpdatePrewarm;
using Brackwell::Utils::RandomStateEntryPosition;

namespace {

// With a single state and no transitions the animator stays in Walk, so the length passed in is
// the one thing that varies.
std::shared_ptr<const AnimatorController> Controller(float walkLength) {
    std::vector<AnimatorParameter> parameters(1);
    parameters[0].Name = "Progress";
    parameters[0].Kind = AnimatorParameterKind::Float;
    std::vector<AnimatorState> states(1);
    states[0].Name = "Walk";
    states[0].Length = walkLength;
    states[0].Loop = true;
    return std::make_shared<AnimatorController>(parameters, states, std::vector<AnimatorTransition>{}, "Walk");
}

// The raw pointers refer to objects that live in the engine's scene, so they are valid only as
// long as this fixture. The two names set on the entry must match those in Controller.
struct Fixture {
    Engine engine;
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    RandomStateEntryPosition* entry = nullptr;

    explicit Fixture(float walkLength) {
        engine.RegisterScene("Test", [](Scene&) {});
        engine.LoadStartupScene();
        object = &engine.ActiveScene()->CreateObject("Walker");
        animator = &object->AddComponent<Animator>(Controller(walkLength));
        entry = &object->AddComponent<RandomStateEntryPosition>();
        entry->StateName = "Walk";
        entry->StateProgressParameter = "Progress";
    }
};

} // namespace

TEST(RandomStateEntryPosition, StartsInTheFirstThreeQuartersAndAdvancesByFrameOverLengthWrappingAtOne) {
    // Fixes the shared random source before the component can draw from it, which makes the start
    // repeatable.
    Random::Shared().SetSeed(7);
    Fixture f(1.0f);
    f.engine.Step(0.25);
    const float start = f.entry->Position();
    EXPECT_GE(start, 0.0f);
    EXPECT_LE(start, 0.75f);
    EXPECT_FLOAT_EQ(f.animator->GetFloat("Progress"), start);
    for (int i = 0; i < 3; ++i) f.engine.Step(0.25);
    // Three steps of 0.25 s over a length of 1 s add 0.75. A start of 0.5 would reach 1.25 and
    // wrap to 0.25.
    const float expected = std::fmod(start + 0.75f, 1.0f);
    EXPECT_NEAR(f.entry->Position(), expected, 1e-4f);
    EXPECT_LT(f.entry->Position(), 1.0f);
}

TEST(RandomStateEntryPosition, AZeroLengthStateKeepsAFinitePosition) {
    // Frame time divided by a zero length would give infinity or NaN, which would then spread into
    // the animator parameter.
    Fixture f(0.0f);
    for (int i = 0; i < 5; ++i) f.engine.Step(1.0 / 30);
    EXPECT_TRUE(std::isfinite(f.entry->Position()));
    EXPECT_TRUE(std::isfinite(f.animator->GetFloat("Progress")));
}

TEST(AnimatorUpdatePrewarm, AppliesTheAnimatorOnceWhenCreatedWithoutFiringAnything) {
    Engine engine;
    engine.RegisterScene("Test", [](Scene&) {});
    engine.LoadStartupScene();
    auto& object = engine.ActiveScene()->CreateObject("Shown");
    auto& animator = object.AddComponent<Animator>(Controller(1.0f));
    // No Step follows, so the animator must be in its state from this call alone, with its state
    // time still at zero.
    object.AddComponent<AnimatorUpdatePrewarm>();
    EXPECT_TRUE(animator.IsInState("Walk"));
    EXPECT_DOUBLE_EQ(animator.StateTime(), 0.0);
}

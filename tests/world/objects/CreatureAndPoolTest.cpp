// The framework's creature parts and pool: the one-trigger-at-a-time
// animations and the walk/carry look, awaited navigation moves with their
// one-at-a-time rule and their end on a stop, and world objects pooled by id.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/navigation/NavMeshSource.hpp"
#include "platform/navigation/NavMeshSurface.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "world/objects/AnimatorProvider.hpp"
#include "world/objects/CreatureAnimations.hpp"
#include "world/objects/CreatureMotion.hpp"
#include "world/objects/WorldObjectBlackboardBase.hpp"
#include "world/objects/WorldObjectsPool.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Gameplay::World;

namespace {

// Builds creatures, a floor and a pool in code and drives the framework parts on them: flags
// turned into animator triggers, moves awaited as tasks, and pooled objects looked up by id. Thin
// named classes over an empty blackboard make the animation and motion templates usable as
// components; no flow runs them, so each part is tested on its own. References between parts are
// set by field name, for the motion part before its object is activated. Moves advance only while
// the engine is stepped, so a test that waits for a task steps frames until it completes.
struct CreatureBlackboard : WorldObjectBlackboardBase {};

class TestAnimations
    : public ComponentBase<TestAnimations, CreatureAnimations<CreatureBlackboard>> {};
class TestMotion : public ComponentBase<TestMotion, CreatureMotion<CreatureBlackboard>> {};

// One looping state and no transitions are enough, because the test reads the recorded trigger
// calls and not the state the animator reaches.
constexpr const char* CreatureController = R"({
  "Parameters": [{"Name": "Idle", "Type": "Trigger"}, {"Name": "Walk", "Type": "Trigger"},
                 {"Name": "IdleCarry", "Type": "Trigger"}, {"Name": "WalkCarry", "Type": "Trigger"}],
  "States": [{"Name": "Idle", "Length": 1, "Loop": true}],
  "DefaultState": "Idle"
})";

constexpr double Dt = 1.0 / 30;

class CreatureTest : public ::testing::Test {
public:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }

    Engine engine;
};

TEST_F(CreatureTest, TheWalkAndCarryFlagsSetOneTriggerAtATimeAndOnlyOnChange) {
    GameObject& creature = engine.CreateObject("Creature");
    GameObject& model = engine.CreateObject("Model", &creature);
    auto& animator = model.AddComponent<Animator>(std::make_shared<const AnimatorController>(
        AnimatorController::FromJson(nlohmann::json::parse(CreatureController))));
    // Recording has to be on before the first flag is set, as each step compares the exact list of
    // calls, resets included.
    animator.RecordParameterChanges(true);
    auto& provider = creature.AddComponent<AnimatorProvider>();
    SetField(provider, "Animator", Handle<Animator>(animator));
    auto& animations = creature.AddComponent<TestAnimations>();
    SetField(animations, "AnimatorProvider", Handle<AnimatorProvider>(provider));

    struct Step {
        bool Walking;
        bool Carrying;
        std::vector<std::string> Changes;
    };
    // Flags carry over from row to row, so the order matters. Row 0 has no earlier trigger to
    // reset, row 1 repeats it and must cause no call, and row 2 adds carrying to walking, so Walk
    // is reset before WalkCarry is set.
    const std::vector<Step> steps = {
        {true, false, {"SetTrigger(Walk)"}},
        {true, false, {}},
        {true, true, {"ResetTrigger(Walk)", "SetTrigger(WalkCarry)"}},
        {false, true, {"ResetTrigger(WalkCarry)", "SetTrigger(IdleCarry)"}},
        {false, false, {"ResetTrigger(IdleCarry)", "SetTrigger(Idle)"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        animator.ClearParameterChanges();
        animations.SetWalking(steps[i].Walking);
        animations.SetCarrying(steps[i].Carrying);
        EXPECT_EQ(animator.ParameterChanges(), steps[i].Changes) << "step " << i;
    }
    EXPECT_EQ(animations.CurrentTrigger(), "Idle");

    engine.DestroyComponent(animator);
    engine.Step(Dt);
    // Both flags are off here, so walking is a real change that needs the animator; a repeated
    // value would set no trigger, as row 1 shows.
    EXPECT_THROW(animations.SetWalking(true), InvalidOperation) << "the animator is gone";
}

class CreatureMotionTest : public CreatureTest {
public:
    void SetUp() override {
        // This override replaces the base one, so the startup scene is loaded only through this
        // call.
        CreatureTest::SetUp();
        GameObject& level = engine.CreateObject("Level");
        auto& surface = level.AddComponent<NavMeshSurface>();
        GameObject& floor = engine.CreateObject("Floor", &level);
        floor.AddComponent<NavMeshSource>(Vector3(0.0f), Vector3(20, 0.2f, 20), true);
        // The floor is 0.2 thick and centred on its object, so lowering it by 0.1 puts its top at
        // -0.1 + 0.1 = 0, the height of the creature and of the targets.
        floor.GetTransform().SetPosition(Vector3(0, -0.1f, 0));
        surface.BuildNavMesh();
        ASSERT_TRUE(surface.IsBuilt());

        GameObject& creature = engine.CreateObject("Creature");
        creature.SetActive(false);
        creature.GetTransform().SetPosition(Vector3(-5, 0, 0));
        agent = &creature.AddComponent<NavMeshAgent>();
        // At speed 4 the 10 units from x -5 to x 5 take about 2.5 seconds, some 75 frames, well
        // within the limit of RunUntil.
        agent->SetSpeed(4.0f);
        motion = &creature.AddComponent<TestMotion>();
        SetField(*motion, "Agent", Handle<NavMeshAgent>(agent));
        creature.SetActive(true);
    }

    // True means that the task has ended, by cancellation too, so callers check separately how it
    // ended. A completed task steps no frame; the default limit of 600 frames is 20 seconds.
    bool RunUntil(const Task<>& task, int limit = 600) {
        for (int i = 0; i < limit && !task.IsCompleted(); ++i) engine.Step(Dt);
        return task.IsCompleted();
    }

    NavMeshAgent* agent = nullptr;
    TestMotion* motion = nullptr;
};

TEST_F(CreatureMotionTest, AMoveCompletesOnArrivalAndOnlyOneRunsAtATime) {
    Task<> move = motion->MoveAsync(Vector3(5, 0, 0));
    EXPECT_FALSE(move.IsCompleted());
    EXPECT_TRUE(motion->IsMoving());
    // The refusal comes from the call itself and not through a task, and the running move is left
    // alone: it still arrives at x 5 below.
    EXPECT_THROW((void)motion->MoveAsync(Vector3(0, 0, 5)), InvalidOperation);

    ASSERT_TRUE(RunUntil(move));
    EXPECT_TRUE(move.IsCompletedSuccessfully());
    EXPECT_NEAR(agent->GetTransform().Position().x, 5.0f, 0.3f);
    EXPECT_FALSE(motion->IsMoving());

    Task<> back = motion->MoveAsync(Vector3(-5, 0, 0));
    ASSERT_TRUE(RunUntil(back)) << "a finished move lets the next one start";
    EXPECT_TRUE(back.IsCompletedSuccessfully());
}

TEST_F(CreatureMotionTest, AStopOrTheCallersTokenEndsTheMoveAndItsPath) {
    Task<> move = motion->MoveAsync(Vector3(5, 0, 0));
    engine.Step(Dt);
    motion->Stop();
    EXPECT_FALSE(motion->IsMoving()) << "the next move may start at once";
    EXPECT_FALSE(agent->HasPath());
    // The next move starts before the stopped task is waited for, so whatever that walk still does
    // on its way out meets the new path and must not clear it.
    Task<> next = motion->MoveAsync(Vector3(-5, 0, 5));
    ASSERT_TRUE(RunUntil(move));
    EXPECT_TRUE(move.IsCanceled());
    EXPECT_TRUE(agent->HasPath()) << "the stopped walk leaves the new move's path alone";

    CancellationTokenSource caller;
    // The move to (-5, 0, 5) has to be ended first, because MoveAsync refuses to start beside a
    // running one.
    motion->Stop();
    Task<> cancelled = motion->MoveAsync(Vector3(5, 0, 0), caller.Token());
    caller.Cancel();
    ASSERT_TRUE(RunUntil(cancelled));
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_FALSE(motion->IsMoving());
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(CreatureMotionTest, AMoveWithNowhereToGoFailsAtOnce) {
    // The floor reaches 10 units from the origin on x and z, so this target is far off the mesh.
    // The failed call must not leave the part marked as moving, or later moves would be refused.
    EXPECT_THROW((void)motion->MoveAsync(Vector3(100, 0, 100)), InvalidOperation);
    EXPECT_FALSE(motion->IsMoving());
}

TEST_F(CreatureTest, WorldObjectsArePooledByTheirId) {
    auto boatId = WorldObjectId::Create("Boat", *Guid::TryParse("6a4f0b0e-2f1c-4d0e-9a51-3c2b7d9e1f01"));
    auto sameBoat = WorldObjectId::Create("Boat again", boatId->Guid());
    auto other = WorldObjectId::Create("Other", *Guid::TryParse("6a4f0b0e-2f1c-4d0e-9a51-3c2b7d9e1f02"));
    GameObject& boatTemplate = engine.CreateTemplate("Boat");
    auto& pool = engine.CreateObject("Pool").AddComponent<WorldObjectsPool>();
    SetField(pool, "Bindings",
             std::vector<Brackwell::Utils::Pools::TemplateBinding<WorldObjectIdRef>>{
                 {boatId, TemplateRef("Boat", boatTemplate)}});

    GameObject& boat = pool.Get(sameBoat).Pop(true);
    EXPECT_TRUE(boat.ActiveSelf());
    pool.Get(boatId).Push(boat);
    // Getting the very same object back shows that the push under one id and the pop under the
    // other reached one pool.
    EXPECT_EQ(&pool.Get(sameBoat).Pop(false), &boat) << "one pool for ids with one GUID";
    EXPECT_THROW(pool.Get(other), KeyNotFound);
}

} // namespace

// Generators spawning pooled world objects: last generator first, at the
// generator's pose under the objects root, the flow initialised with the id
// and run; the object going back to its pool when the run ends or the
// service is disposed; a broken generator or template logged without
// stopping the others.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/tasks/Waits.hpp"
#include "world/objects/WorldObjectFlowBase.hpp"
#include "world/objects/WorldObjectGeneratorsService.hpp"
#include "world/objects/WorldObjectsGenerator.hpp"
#include "world/objects/WorldObjectsPool.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Gameplay::World;

namespace {

// Sets up a pool with two templates, one with a flow and one without, and lets a generators
// service spawn from them, by one direct Tick or, after Start, on each engine step. The path under
// test runs from a generator's ids through the pool to an object placed under the objects root,
// whose flow gets a blackboard and runs, and back to the pool once the run ends. Test classes
// steer it with a budget and a finish flag, and observe it through a count of clears and the names
// of the ids used.
constexpr double Dt = 1.0 / 30;

struct CargoBlackboard : WorldObjectBlackboardBase {};

// Spawns every frame while it has a budget.
class Spawner : public ComponentBase<Spawner, WorldObjectsGenerator<WorldObjectId>> {
public:
    // Spawning does not lower it, so 1 means an object on every round and not one in all; a test
    // stops a generator by setting it back to 0.
    int Budget = 0;
    bool CanGenerate() const override { return Budget > 0; }
};

// Runs until Finished; counts its clears.
class CargoFlow : public ComponentBase<CargoFlow, WorldObjectFlowBase<CargoBlackboard>> {
public:
    bool Finished = false;
    int Clears = 0;

protected:
    // Run is static and gets the flow and the token as parameters, which are copied into the
    // coroutine's frame and so stay usable across the wait.
    Task<> OnRunAsync() override { return Run(this, RunToken()); }
    void OnClear() override { ++Clears; }

private:
    static Task<> Run(CargoFlow* self, CancellationToken token) {
        // The wait ends in one of two ways: the flag is found set during an engine step, or the
        // token is cancelled when the run is stopped.
        auto wait = WaitUntil([self] { return self->Finished; }, token);
        co_await wait;
    }
};

// Notes the id of each blackboard it makes.
class SpawnersService : public WorldObjectGeneratorsService<WorldObjectId, CargoBlackboard, Spawner> {
public:
    using WorldObjectGeneratorsService::WorldObjectGeneratorsService;
    std::vector<std::string> Made;

protected:
    // Only the name is noted; the base class still makes the blackboard, so spawning goes on as it
    // would without this override.
    std::shared_ptr<CargoBlackboard> CreateBlackboard(const std::shared_ptr<const WorldObjectId>& id) override {
        Made.push_back(id->Name());
        return WorldObjectGeneratorsService::CreateBlackboard(id);
    }
};

class WorldObjectGeneratorsTest : public ::testing::Test {
public:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        GameObject& crate = engine.CreateTemplate("Crate");
        crate.AddComponent<CargoFlow>();
        // No flow is added here: one test adds it later through bareTemplate, and another needs it
        // missing.
        GameObject& bare = engine.CreateTemplate("Bare");
        bareTemplate = &bare;
        pool = &engine.CreateObject("Pool").AddComponent<WorldObjectsPool>();
        SetField(*pool, "Bindings",
                 std::vector<Brackwell::Utils::Pools::TemplateBinding<WorldObjectIdRef>>{
                     {crateId, TemplateRef("Crate", crate)}, {bareId, TemplateRef("Bare", bare)}});
        generators = &engine.CreateObject("Generators");
        objects = &engine.CreateObject("Objects");
        service = std::make_unique<SpawnersService>(engine, Handle<GameObject>(generators), Handle<WorldObjectsPool>(pool),
                                                    Handle<GameObject>(objects), random);
    }

    // Generators become children of one root in the order of the calls, and the service goes
    // through them from the last to the first. An empty id list is allowed here and is reported
    // when the service tries to spawn from it.
    Spawner& Generator(const std::string& name, const Vector3& at, std::vector<std::shared_ptr<const WorldObjectId>> ids) {
        GameObject& o = engine.CreateObject(name, generators);
        o.GetTransform().SetPosition(at);
        auto& spawner = o.AddComponent<Spawner>();
        spawner.SetObjectIds(std::move(ids));
        return spawner;
    }

    std::shared_ptr<WorldObjectId> crateId = WorldObjectId::Create("Crate", *Guid::TryParse("6a4f0b0e-2f1c-4d0e-9a51-3c2b7d9e1f01"));
    std::shared_ptr<WorldObjectId> bareId = WorldObjectId::Create("Bare", *Guid::TryParse("6a4f0b0e-2f1c-4d0e-9a51-3c2b7d9e1f02"));
    // The fixed seed repeats the same draws on every run, so the test that counts the drawn ids
    // does not vary.
    Random random{7};
    Engine engine;
    WorldObjectsPool* pool = nullptr;
    GameObject* bareTemplate = nullptr;
    GameObject* generators = nullptr;
    GameObject* objects = nullptr;
    std::unique_ptr<SpawnersService> service; // after the engine: goes first
};

TEST_F(WorldObjectGeneratorsTest, TheLastGeneratorSpawnsFirstAtItsPoseAndTheObjectRunsUntilItIsDone) {
    Spawner& first = Generator("First", Vector3(1, 0, 0), {crateId});
    Spawner& second = Generator("Second", Vector3(0, 0, 7), {crateId});
    first.Budget = 1;
    second.Budget = 1;
    service->Tick();
    // One round was run by hand; with the budgets at 0 before Start, the later engine step adds
    // nothing and the count of one running object holds.
    first.Budget = second.Budget = 0;
    service->Start();

    auto running = service->RunningObjects();
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[0]->GetTransform().Position(), Vector3(0, 0, 7)) << "the last generator goes first";
    EXPECT_EQ(running[1]->GetTransform().Position(), Vector3(1, 0, 0));
    for (auto* flow : running) {
        EXPECT_EQ(flow->GetGameObject().Parent(), objects);
        EXPECT_TRUE(flow->GetGameObject().ActiveInHierarchy());
        EXPECT_TRUE(flow->IsActive());
        ASSERT_TRUE(flow->Blackboard());
        EXPECT_EQ(flow->Blackboard()->Id, crateId);
    }

    auto* done = static_cast<CargoFlow*>(running[0]);
    // The flag is only polled, so the run ends during the following step and not on this line.
    done->Finished = true;
    engine.Step(Dt);
    EXPECT_EQ(service->RunningObjects().size(), 1u);
    EXPECT_EQ(done->Clears, 1) << "a finished run clears its flow";
    EXPECT_FALSE(done->GetGameObject().ActiveSelf()) << "and its object is back in the pool";
    // The pool hands out the finished object itself, which shows that it went back under its own
    // id.
    EXPECT_EQ(&pool->Get(crateId).Pop(false), &done->GetGameObject());
}

TEST_F(WorldObjectGeneratorsTest, EverySpawnPicksOneOfItsGeneratorsIdsAndTheFrameKeepsSpawning) {
    // Added before anything is spawned, so objects made from this template have a flow too and
    // either id gives a valid spawn.
    bareTemplate->AddComponent<CargoFlow>();
    Spawner& mixed = Generator("Mixed", Vector3(0), {crateId, bareId});
    mixed.Budget = 1;
    service->Start();
    for (int i = 0; i < 20; ++i) engine.Step(Dt);
    EXPECT_EQ(service->Made.size(), 20u) << "once per frame while the generator can";
    int crates = 0;
    for (const auto& name : service->Made) {
        EXPECT_TRUE(name == "Crate" || name == "Bare") << name;
        crates += name == "Crate";
    }
    // A count of 0 or 20 would mean that one of the two ids was never drawn in 20 spawns.
    EXPECT_GT(crates, 0);
    EXPECT_LT(crates, 20) << "both ids are drawn";
}

TEST_F(WorldObjectGeneratorsTest, DisposeReturnsTheRunningObjectsAndStopsSpawning) {
    Spawner& spawner = Generator("Only", Vector3(0), {crateId});
    spawner.Budget = 1;
    service->Start();
    engine.Step(Dt);
    engine.Step(Dt);
    auto running = service->RunningObjects();
    ASSERT_EQ(running.size(), 2u);
    // The pointer is used after the dispose, which works because the object is returned to the
    // pool and not destroyed.
    auto* flow = static_cast<CargoFlow*>(running[0]);

    service->Dispose();
    EXPECT_TRUE(service->RunningObjects().empty());
    EXPECT_EQ(flow->Clears, 1);
    EXPECT_FALSE(flow->IsActive());
    EXPECT_FALSE(flow->GetGameObject().ActiveSelf());
    // This step gives the cancelled run a chance to continue; a second clear or a new spawn would
    // show up here.
    engine.Step(Dt);
    EXPECT_TRUE(service->RunningObjects().empty()) << "no spawning after the dispose";
    EXPECT_EQ(flow->Clears, 1) << "the cancelled run does not clear again";
}

TEST_F(WorldObjectGeneratorsTest, ABrokenGeneratorOrTemplateIsLoggedAndTheOthersStillSpawn) {
    LogCapture log;
    // Made first and so visited last: the round meets NoFlow, then Empty, then Good. Its one
    // running object shows that neither error ended the round.
    Spawner& good = Generator("Good", Vector3(0), {crateId});
    Spawner& empty = Generator("Empty", Vector3(0), {});
    Spawner& bare = Generator("NoFlow", Vector3(0), {bareId});
    good.Budget = empty.Budget = bare.Budget = 1;
    service->Tick();
    EXPECT_EQ(service->RunningObjects().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The generator Empty has no object ids"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no flow"));
    GameObject& returned = pool->Get(bareId).Pop(false);
    EXPECT_FALSE(returned.ActiveSelf()) << "the object without a flow went back to its pool unused";
}

} // namespace

// Fish generators over game time: the first fish at once, then one per
// interval while fewer than the maximum swim; a catch frees a place; each
// fish lands inside the generator's rectangle as its child; the routine ends
// with its generator; the service starts every generator and logs one that
// cannot spawn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "world/fish/FishFlow.hpp"
#include "world/fish/FishGenerator.hpp"
#include "world/fish/FishService.hpp"

namespace {

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Fishing::FishFlow;
using Brackwell::Dockmere::Fishing::FishGenerator;
using Brackwell::Dockmere::Fishing::FishService;
using Brackwell::Dockmere::Fishing::FishServiceArgs;

// Steps the engine in tenths of a second and keeps a clock of its own beside it, so that spawns
// can be checked by game time. SpawnTimes reads them from rises in CurrentFishCount, while Fish
// looks at the child objects actually present. The clock advances only in RunUntil and SpawnTimes,
// so a test that stepped the engine directly would shift every later time. SetUp configures one
// generator but does not start it; each test does that, directly or through the service.
constexpr double Dt = 0.1;

class FishGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        GameObject& fish = engine.CreateTemplate("Fish");
        // The component is what makes a child count as a fish in the Fish helper.
        fish.AddComponent<FishFlow>();
        fishTemplate = TemplateRef("Fish", fish);
        // The default shoal: at most 3 fish, one every 2 seconds, around (10, 0, 20).
        generator = Add("Shoal", {10, 0, 20}, 3, 2.0f);
    }

    // Creates and configures a generator without running it, so a test can still change its
    // fields. The returned pointer is valid only as long as the object lives.
    FishGenerator* Add(const char* name, const Vector3& at, int max, float interval) {
        GameObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(at);
        auto& g = object.AddComponent<FishGenerator>();
        SetField(g, "Templates", std::vector<TemplateRef>{fishTemplate});
        // Full extents along x and z: the fish may lie up to 3 and 2 units from the generator.
        SetField(g, "Size", Vector2(6, 4));
        SetField(g, "MaxFishCount", max);
        SetField(g, "SpawnInterval", interval);
        return &g;
    }
    // Takes a snapshot of the children that carry a FishFlow; the pointers go stale once those
    // fish are destroyed.
    std::vector<FishFlow*> Fish(const FishGenerator& g) const {
        std::vector<FishFlow*> out;
        for (GameObject* child : g.GetGameObject().Children()) {
            if (auto* flow = child->GetComponent<FishFlow>()) out.push_back(flow);
        }
        return out;
    }
    // Runs until the given game time (seconds since the test's zero).
    void RunUntil(double t) {
        // The margin absorbs rounding: ten additions of 0.1 give slightly less than 1, and without
        // it RunUntil(1.0) would take an eleventh step.
        while (now + 1e-9 < t) {
            engine.Step(Dt);
            now += Dt;
        }
    }
    // The game time of each spawn while running until t: the count rises
    // only at a spawn.
    std::vector<double> SpawnTimes(FishGenerator& g, double t) {
        std::vector<double> times;
        // Starts from the fish already there, so the one spawned by Run is not listed. A catch
        // during the run would lower the count and hide the next spawn, so the tests catch between
        // runs.
        int seen = g.CurrentFishCount();
        while (now + 1e-9 < t) {
            engine.Step(Dt);
            now += Dt;
            const int count = g.CurrentFishCount();
            // Tenths of a second, as the steps count them.
            for (; seen < count; ++seen) times.push_back(std::round(now * 10) / 10);
        }
        return times;
    }
    // Catch is called while the component is alive and is what lowers the generator's count;
    // destroying the object then removes it from the children.
    void Catch(FishFlow& fish) {
        fish.Catch();
        engine.Destroy(fish.GetGameObject());
    }

    Engine engine;
    TemplateRef fishTemplate;
    FishGenerator* generator = nullptr;
    double now = 0;
};

TEST_F(FishGeneratorTest, TheShoalFillsUpOneFishPerIntervalAndACatchLetsTheNextComeAtOnce) {
    generator->Run();
    EXPECT_EQ(Fish(*generator).size(), 1u) << "the first fish at once";
    // With one fish already there, the places fill at 2.0 and 4.0, and the maximum of 3 blocks any
    // more up to 10. Rounding to tenths is what allows an exact comparison.
    EXPECT_EQ(SpawnTimes(*generator, 10.0), (std::vector<double>{2.0, 4.0}));
    EXPECT_EQ(generator->CurrentFishCount(), 3);
    Catch(*Fish(*generator)[0]);
    EXPECT_EQ(generator->CurrentFishCount(), 2) << "the catch frees a place";
    // The last spawn was at 4.0, so its interval ended at 6.0 and the first step after the catch
    // spawns.
    EXPECT_EQ(SpawnTimes(*generator, 10.2), (std::vector<double>{10.1})) << "the interval has long passed";
}

TEST_F(FishGeneratorTest, ACatchRightAfterASpawnAtTheMaximumWaitsOneIntervalFromThatSpawn) {
    generator->Run();
    RunUntil(4.0);
    ASSERT_EQ(generator->CurrentFishCount(), 3);
    RunUntil(4.5);
    Catch(*Fish(*generator)[1]);
    // The wait counts from the spawn at 4.0 and not from the catch at 4.5, so 4.0 + 2.0 = 6.0 and
    // not 6.5.
    EXPECT_EQ(SpawnTimes(*generator, 7.0), (std::vector<double>{6.0}));
}

TEST_F(FishGeneratorTest, EachFishSwimsInsideTheRectangleAsTheGeneratorsChildAndEachCatchCountsOnce) {
    // Set before Run. One spawn per step would make 1 + 30 = 31 fish in 3 seconds, below 40, so
    // the maximum does not get in the way; asking for 20 leaves room for intervals that end a step
    // late.
    SetField(*generator, "MaxFishCount", 40);
    SetField(*generator, "SpawnInterval", 0.1f);
    generator->Run();
    RunUntil(3.0);
    const auto fish = Fish(*generator);
    ASSERT_GE(fish.size(), 20u);
    for (FishFlow* f : fish) {
        const Vector3 p = f->GetTransform().Position();
        EXPECT_LE(std::abs(p.x - 10), 3.0f + 1e-4f);
        EXPECT_EQ(p.y, 0.0f);
        // The second component of Size spans z, not y: half of 4 on each side of 20.
        EXPECT_LE(std::abs(p.z - 20), 2.0f + 1e-4f);
    }
    const int before = generator->CurrentFishCount();
    // Called directly and not through the helper, because the second call needs the fish to be
    // still alive. No step runs in between, so no new spawn can hide the change.
    fish[0]->Catch();
    fish[0]->Catch();
    EXPECT_EQ(generator->CurrentFishCount(), before - 1) << "a fish noticed twice frees one place";
}

TEST_F(FishGeneratorTest, TheRoutineEndsWithItsGenerator) {
    generator->Run();
    GameObject& shoal = generator->GetGameObject();
    // The fish spawned by Run is a child of the shoal and has to disappear with it.
    engine.Destroy(shoal);
    RunUntil(10.0);
    // Searches the whole engine, since the generator can no longer be asked for its children. Five
    // intervals have passed by now.
    EXPECT_EQ(engine.FindFirstObjectOfType<FishFlow>(), nullptr) << "no fish spawns once the generator is gone";
}

TEST_F(FishGeneratorTest, TheServiceStartsEveryGeneratorAndLogsOneWithoutTemplates) {
    FishGenerator* empty = Add("Empty", {0, 0, 0}, 3, 1.0f);
    SetField(*empty, "Templates", std::vector<TemplateRef>{});
    FishGenerator* second = Add("Second", {-10, 0, 20}, 2, 1.0f);
    // The failing generator comes first, so the other two start only if its error does not break
    // the loop.
    FishService service(FishServiceArgs{{Handle<FishGenerator>(empty), Handle<FishGenerator>(generator),
                                         Handle<FishGenerator>(second)}});
    service.Init();
    EXPECT_EQ(Fish(*generator).size(), 0u) << "Init starts nothing";
    // Created just before Run, so it counts what Run logs.
    LogCapture capture;
    service.Run();
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no fish templates"));
    EXPECT_FALSE(empty->IsRunning());
    EXPECT_EQ(Fish(*generator).size(), 1u) << "the generators after it still start";
    EXPECT_EQ(Fish(*second).size(), 1u);
    RunUntil(5.0);
    // Five seconds cover several of its intervals, so a generator that failed to start is not
    // retried.
    EXPECT_EQ(Fish(*empty).size(), 0u);
}

} // namespace

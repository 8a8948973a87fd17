// The passengers' route tasks on a small walkable floor, over doubles of the
// level's queues and area: who gets a queue place when two arrive together,
// moving up as the head leaves, the gate's seat reservation when the seat
// went meanwhile, and the equipment handed back at the plane.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/bt/BehaviourTreeRunner.hpp"
#include "platform/core/Scene.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/navigation/NavMeshSource.hpp"
#include "platform/navigation/NavMeshSurface.hpp"
#include "shell/pools/SceneKeyedObjectPoolsStorage.hpp"
#include "tests/world/customers/CustomerDoubles.hpp"
#include "world/characters/Character.hpp"
#include "world/characters/CharacterView.hpp"
#include "world/characters/MoveSpeedProviderBase.hpp"
#include "world/customers/BecomeFirstInTargetQueueTask.hpp"
#include "world/customers/CustomerBlackboard.hpp"
#include "world/customers/ServeSelfAtGateTask.hpp"
#include "world/customers/TakeSeatTask.hpp"
#include "world/environment/EquipmentPool.hpp"

namespace CustomerTests {
namespace {

using namespace Gameplay::Characters;

// Each test assembles inactive walkers around one task, switches them on and steps the engine by
// this frame length until the task's tree completes or a time limit passes. The outcome is then
// read from the shared line and area doubles, the runner's status and what the walker still
// carries.
constexpr double Dt = 1.0 / 30;

class FixedSpeed : public ComponentBase<FixedSpeed, MoveSpeedProviderBase> {
public:
    // The same for every walker, so only the distance decides who arrives first. At 3 units a
    // second a walker covers about 0.1 units per frame.
    float GetMoveSpeed() const override { return 3.0f; }
};

// Plain pointers to one passenger's parts, owning nothing. Copies are cheap, and they are good
// only while the walker's object exists.
struct Walker {
    GameObject* Object = nullptr;
    CustomerBlackboard* Board = nullptr;
    Character* Root = nullptr;
    CharacterView* View = nullptr;
    BehaviourTreeRunner* Runner = nullptr;
};

class CustomerTasksTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        GameObject& level = engine.CreateObject("Level");
        auto& surface = level.AddComponent<NavMeshSurface>();
        GameObject& floor = engine.CreateObject("Floor", &level);
        floor.AddComponent<NavMeshSource>(Vector3(0.0f), Vector3(30, 0.2f, 30), true);
        // The box is 0.2 thick, so a centre at -0.1 puts its top at y = 0, the height at which the
        // walkers are placed.
        floor.GetTransform().SetPosition(Vector3(0, -0.1f, 0));
        // The floor has to be in place by now, since the mesh is built from the sources present at
        // this call.
        surface.BuildNavMesh();
        ASSERT_TRUE(surface.IsBuilt());
        line = &engine.CreateObject("Line").AddComponent<TestLine>();
        area = &engine.CreateObject("Area").AddComponent<TestArea>();
        // The area's gate is the same line the walkers queue in, so a test can look at one list of
        // places for both the queue and the gate tasks.
        area->Gate = Handle<TestLine>(line);
    }

    // Builds a complete passenger whose behaviour tree is the given task alone. It comes back
    // inactive, and the caller must activate it once any further board or stack setup is done.
    Walker MakeWalker(const std::string& name, const Vector3& at, std::shared_ptr<BtTask> root) {
        Walker w;
        w.Object = &engine.CreateObject(name);
        // Switched off before anything is added, so the tree cannot start on a half-wired
        // passenger.
        w.Object->SetActive(false);
        w.Object->GetTransform().SetPosition(at);
        w.Object->AddComponent<NavMeshAgent>();
        w.Board = &w.Object->AddComponent<CustomerBlackboard>();
        auto& speed = w.Object->AddComponent<FixedSpeed>();
        auto& animations = w.Object->AddComponent<CharacterTests::RecordingAnimations>();
        w.View = &w.Object->AddComponent<CharacterView>();
        SetField(*w.View, "Animations", Handle<CharacterAnimationsBase>(animations));
        GameObject& slot = engine.CreateObject("Slot", w.Object);
        SetField(*w.View, "EquipmentSlot", Handle<GameObject>(slot));
        // The rig is stored before the Character exists because its stack is needed for the field
        // below. From here until the next call, rigs.back() is this walker's rig.
        rigs.push_back(std::make_unique<CharacterTests::ProductStackRig>(engine, engine.CreateObject("Stack", w.Object)));
        w.Root = &w.Object->AddComponent<Character>();
        SetField(*w.Root, "ProductsStack", Handle<ItemsStacking::ProductsStack>(rigs.back()->stack));
        SetField(*w.Root, "MoveSpeedProvider", Handle<MoveSpeedProviderBase>(speed));
        // Tasks find their queue and area through the board, so these two targets are what ties a
        // walker to the doubles.
        w.Board->QueueTarget = Handle<ICharacterQueue>(line);
        w.Board->DepartureAreaTarget = Handle<IDepartureAreaTarget>(area);
        w.Runner = &w.Object->AddComponent<BehaviourTreeRunner>(std::move(root));
        return w;
    }

    // The slack absorbs rounding in the summed frame times, so that 0.1 s is three frames and not
    // four.
    void RunFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += Dt) engine.Step(Dt);
    }
    // The condition is tested before each step, so one that already holds costs no frames. It is
    // asked once more at the end, so success on the very last step still counts; false means the
    // time ran out.
    template <class F>
    bool RunUntil(F done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += Dt) engine.Step(Dt);
        return done();
    }

    Engine engine;
    TestLine* line = nullptr;
    TestArea* area = nullptr;
    // Declared after the engine, so the rigs, which are built on it, are destroyed first. Holding
    // them by pointer keeps each rig at its address when the vector grows.
    std::vector<std::unique_ptr<CharacterTests::ProductStackRig>> rigs;
};

TEST_F(CustomerTasksTest, TwoPassengersArrivingAtOnePlaceTogetherEndUpInTwoPlacesAndMoveUp) {
    // Both start equally far from the line's only free place and reach it in the same frame.
    Walker first = MakeWalker("First", Vector3(0, 0, 4), std::make_shared<BecomeFirstInTargetQueueTask>());
    Walker second = MakeWalker("Second", Vector3(0, 0, -4), std::make_shared<BecomeFirstInTargetQueueTask>());
    first.Object->SetActive(true);
    second.Object->SetActive(true);

    ASSERT_TRUE(RunUntil([&] { return first.Runner->IsCompleted(); }, 10.0)) << "the first to claim the head succeeds";
    EXPECT_EQ(first.Runner->LastStatus(), TaskStatus::Success);
    // The size test comes first so that index 1 is read only when it exists. Waiting for IsReached
    // as well means the second passenger has walked to its new place, not merely claimed it.
    ASSERT_TRUE(RunUntil(
        [&] { return line->Places.size() == 2 && line->Places[1]->Character.Get() == second.Root && line->Places[1]->IsReached; },
        10.0))
        << "the other did not take the claimed place over: it picked the next one";
    EXPECT_EQ(line->Places[0]->Character.Get(), first.Root);
    EXPECT_FALSE(second.Runner->IsCompleted()) << "second in line waits";

    // The head is served: the second moves up and then stands first.
    line->DequeuePlace();
    // The second passenger moves from index 1 to index 0 when the head is removed, and only being
    // first lets its task complete.
    ASSERT_TRUE(RunUntil([&] { return second.Runner->IsCompleted(); }, 10.0));
    EXPECT_EQ(second.Runner->LastStatus(), TaskStatus::Success);
    EXPECT_NEAR(second.Object->GetTransform().Position().x, line->GetTransform().Position().x, 0.1f);
}

TEST_F(CustomerTasksTest, AGateReservationThatFailsAtTheEndOfTheServiceWaitsAndIsServedAgain) {
    Walker passenger = MakeWalker("Passenger", Vector3(0, 0, 0), std::make_shared<ServeSelfAtGateTask>());
    // The passenger holds the head place before its tree starts, so the test begins with the gate
    // service and not with queueing.
    line->GetOrEnqueueEmptyPlace()->Character = Handle<CharacterBase>(passenger.Root);
    // Two products are carried in, so that the empty stack checked at the end proves they were
    // taken away.
    rigs.back()->Push(2);
    area->GateDuration = 1.0f;
    // One refusal is set up for the attempt that ends the first service; the attempt after the
    // second service can then succeed.
    area->FailingReservations = 1;
    passenger.Object->SetActive(true);

    // Half of the one-second service. The next 0.6 s brings the total to 1.1 s, just past its end.
    RunFor(0.5);
    area->Reservable = false; // the officer walks off during the service: it still ends with a reservation attempt
    RunFor(0.6);
    EXPECT_EQ(area->Reserved, 0) << "the seat went meanwhile";
    EXPECT_FALSE(passenger.Runner->IsCompleted()) << "the passenger waits at the gate again";
    // Twice the length of a service, so one wrongly started in this wait would have finished and
    // shown up in the count.
    RunFor(2.0);
    EXPECT_EQ(area->Reserved, 0) << "no new service while the seat cannot be reserved";

    area->Reservable = true;
    // The service starts over in full, so the limit has to leave room for another whole second.
    ASSERT_TRUE(RunUntil([&] { return passenger.Runner->IsCompleted(); }, 3.0));
    EXPECT_EQ(passenger.Runner->LastStatus(), TaskStatus::Success);
    EXPECT_EQ(area->Reserved, 1);
    EXPECT_EQ(rigs.back()->stack->Count(), 0) << "it leaves the gate empty-handed";
    EXPECT_TRUE(line->Places.empty()) << "its place at the gate is released";
}

TEST_F(CustomerTasksTest, TakingASeatHandsBackOnlyEquipmentWithAKnownId) {
    auto vestId = Gameplay::Env::EquipmentId::Create("Vest", *Guid::TryParse("33333333-3333-3333-3333-333333333333"));
    GameObject& vestTemplate = engine.CreateTemplate("Vest");
    auto& pool = engine.CreateObject("EquipmentPool").AddComponent<Gameplay::Env::EquipmentPool>();
    std::vector<Brackwell::Utils::Pools::TemplateBinding<Gameplay::Env::EquipmentIdRef>> bindings;
    bindings.push_back({vestId, TemplateRef("Vest", vestTemplate)});
    SetField(pool, "Bindings", std::move(bindings));

    // Where the vest should be once the passenger is seated. None means that there was no vest to
    // follow.
    enum class Vest { None, Pooled, Destroyed };
    struct Case {
        const char* what;
        bool wears;
        bool knowsId;
        Vest after;
    };
    const std::vector<Case> cases = {
        {"a vest with its id goes back to the pool", true, true, Vest::Pooled},
        {"a vest without an id cannot go back and is destroyed", true, false, Vest::Destroyed},
        {"an id without a vest returns nothing", false, true, Vest::None},
    };
    // Gives each case's passenger its own name, as the earlier ones stay in the scene.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walker passenger = MakeWalker("Seated" + std::to_string(n++), Vector3(0, 0, 0), std::make_shared<TakeSeatTask>());
        passenger.Board->EquipmentPool = Handle<Gameplay::Env::EquipmentPool>(pool);
        // A handle and not a reference, because the vest may be destroyed during the case and
        // IsAlive has to be asked afterwards.
        Handle<GameObject> vest;
        if (c.wears) {
            vest = Handle<GameObject>(pool.Get(vestId).Pop(true));
            passenger.View->AddEquipment(*vest.Get());
        }
        // The board is where the task learns which pool entry the equipment belongs to. Left
        // unset, the vest cannot be matched to one even though it came from this pool.
        if (c.knowsId) passenger.Board->EquipmentId = vestId;
        // The area is shared by all cases and its count keeps growing, so each case compares with
        // the value just before it.
        const int takenBefore = area->Taken;
        passenger.Object->SetActive(true);
        RunFor(0.1);
        EXPECT_EQ(passenger.Runner->LastStatus(), TaskStatus::Success);
        EXPECT_EQ(area->Taken, takenBefore + 1) << "the seat is taken";
        // Removing returns what is worn, so null shows that the task had already taken the vest
        // off, or in the last case that none was put on.
        EXPECT_EQ(passenger.View->RemoveEquipment(), nullptr) << "nothing is left on the passenger";
        if (c.after == Vest::Pooled) {
            // Stops the test here if the vest is gone, since the next lines dereference it.
            ASSERT_TRUE(vest.IsAlive());
            EXPECT_FALSE(vest->ActiveSelf());
            EXPECT_EQ(&pool.Get(vestId).Pop(true), vest.Get()) << "the pool hands the same vest out again";
            // The check above took the vest out, so it is put back for the next case, which pops
            // from the same pool.
            pool.Get(vestId).Push(*vest.Get());
        } else if (c.after == Vest::Destroyed) {
            EXPECT_FALSE(vest.IsAlive());
        }
    }
}

} // namespace
} // namespace CustomerTests

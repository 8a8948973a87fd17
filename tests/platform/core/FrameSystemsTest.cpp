/*
 * Checks how an engine creates, orders, runs and ends the systems registered in a catalog. The
 * fake systems write into one shared journal when they are built, when their phase callback runs
 * and when they end, and the tests compare that journal with an expected sequence. The fixture
 * fills the catalog before a test body runs; an Engine built from it creates the systems in its
 * constructor, and Step then drives their callbacks. The last test uses no fakes and follows what
 * Engine::Current() reports as engines and loops are built, stepped and destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/platform/core/Probe.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/FrameSystemCatalog.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

// Journals its creation, each run of its phase callback and its end; at its
// end it also notes whether any scene object was still around.
template <FrameSystemSlot S>
class FakeSystem : public FrameSystem {
public:
    // AddFake reads the slot from the type, so a fake cannot be registered under a slot other than
    // its own.
    static constexpr FrameSystemSlot Slot = S;

    FakeSystem(Engine& engine, Journal& journal, FramePhase phase) : _engine(engine), _journal(journal) {
        _journal.push_back(std::string("create ") + FrameSystemSlotName(S));
        // The callback captures this, so it must not outlive the system. Its handle is kept in a
        // member, which ties the registration to the life of this object.
        _callback = engine.Loop().AddCallback(phase, FrameSystemSlotName(S), [this] {
            _journal.push_back(std::string(FrameSystemSlotName(S)) + " runs");
        });
    }
    ~FakeSystem() override {
        // Both places that hold objects are checked: the loaded scenes and the kept bucket. If
        // either still has something, the journal entry gets a suffix and the exact comparison in
        // the teardown test fails.
        const bool scenesGone = _engine.LoadedScenes().empty() && _engine.KeptBucket().RootObjects().empty();
        _journal.push_back(std::string("destroy ") + FrameSystemSlotName(S) + (scenesGone ? "" : " before the scenes"));
    }

private:
    Engine& _engine;
    Journal& _journal;
    Disposable _callback;
};

using FakePhysics = FakeSystem<FrameSystemSlot::Physics>;
using FakeTasks = FakeSystem<FrameSystemSlot::Tasks>;
using FakeAudio = FakeSystem<FrameSystemSlot::Audio>;

template <class T>
void AddFake(FrameSystemCatalog& catalog, Journal& journal, FramePhase phase) {
    // The factory keeps a reference to the journal and runs later, inside the Engine constructor,
    // so the journal must outlive each engine built from the catalog. The phase is copied because
    // the parameter is gone by then.
    catalog.Add(T::Slot, FrameSystemSlotName(T::Slot),
                [&journal, phase](Engine& engine) { return std::make_shared<T>(engine, journal, phase); });
}

class FrameSystemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered out of order: the engine's order is the slots', not the catalog's.
        AddFake<FakeAudio>(catalog, journal, FramePhase::LateUpdate);
        AddFake<FakeTasks>(catalog, journal, FramePhase::Resumptions);
        AddFake<FakePhysics>(catalog, journal, FramePhase::FixedUpdate);
    }

    static void LoadScene(Engine& engine) {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }

    // Engines are locals of the test bodies, so they end before these fixture members and can
    // still write their last entries here.
    Journal journal;
    FrameSystemCatalog catalog;
};

} // namespace

TEST_F(FrameSystemsTest, SystemsExistFromConstructionInSlotOrderAndRunAfterTheComponentPassesOfTheirPhase) {
    Engine engine(catalog);
    EXPECT_EQ(journal, (Journal{"create Physics", "create Tasks", "create Audio"}));
    for (auto slot : {FrameSystemSlot::Physics, FrameSystemSlot::Tasks, FrameSystemSlot::Audio}) {
        EXPECT_TRUE(engine.HasSystem(slot)) << FrameSystemSlotName(slot);
    }
    for (auto slot : {FrameSystemSlot::BehaviourTrees, FrameSystemSlot::Navigation, FrameSystemSlot::Tweens,
                      FrameSystemSlot::Splines}) {
        EXPECT_FALSE(engine.HasSystem(slot)) << FrameSystemSlotName(slot) << " was not registered";
    }
    // The weak and the direct lookup must lead to the same object, not to a second instance.
    EXPECT_EQ(engine.WeakSystem<FakeTasks>().lock().get(), &engine.System<FakeTasks>());

    LoadScene(engine);
    engine.CreateObject("Mover").AddComponent<Probe>(&journal, "p");
    // Added after construction: runs after the system of the same phase.
    auto late = engine.Loop().AddCallback(FramePhase::FixedUpdate, "test", [&] { journal.push_back("test fixed"); });
    // 1/32 is exact in binary, so a step of 1/32 holds exactly one fixed update and the expected
    // list has one entry for each phase.
    engine.GetTime().SetFixedDeltaTime(1.0f / 32);
    engine.Step(1.0 / 32); // the probe's start
    // Drops the creation, awake and start entries, so that the comparison covers one ordinary
    // frame only.
    journal.clear();
    engine.Step(1.0 / 32);
    EXPECT_EQ(journal, (Journal{"p.EarlyUpdate", "p.FixedUpdate", "Physics runs", "test fixed", "p.Update", "Tasks runs",
                               "p.LateUpdate", "Audio runs", "p.EndOfFrame"}));
}

TEST_F(FrameSystemsTest, SystemsGoWithTheEngineAfterItsScenesAndAnEngineInTheSameStorageGetsItsOwn) {
    std::optional<Engine> engine;
    engine.emplace(catalog);
    LoadScene(*engine);
    auto& probe = engine->CreateObject("Mover").AddComponent<Probe>(&journal, "p");
    bool systemsAtDestroy = false;
    // Runs inside engine.reset() below. The flag starts as false, so the check also fails if the
    // hook is not called at all.
    probe.OnDestroyDo = [&](Probe& p) { systemsAtDestroy = p.GetEngine().HasSystem(FrameSystemSlot::Audio); };
    engine->Step(1.0 / 30);
    // Holds no ownership, so it can show that the system really ended with its engine.
    std::weak_ptr<FakeTasks> firstTasks = engine->WeakSystem<FakeTasks>();

    journal.clear();
    engine.reset();
    EXPECT_TRUE(systemsAtDestroy) << "components are torn down while the systems still exist";
    EXPECT_EQ(Only(journal, "OnDestroy"), Journal{"p.OnDestroy"});
    // Takes the last three entries, one for each registered system. Anything journaled after the
    // systems ended would shift this window and fail the comparison.
    const Journal ends(journal.end() - 3, journal.end());
    EXPECT_EQ(ends, (Journal{"destroy Audio", "destroy Tasks", "destroy Physics"})) << "reverse slot order, after the scenes";
    EXPECT_TRUE(firstTasks.expired());
    EXPECT_EQ(Engine::Current(), nullptr);

    journal.clear();
    engine.emplace(catalog);
    EXPECT_EQ(journal, (Journal{"create Physics", "create Tasks", "create Audio"}));
    EXPECT_TRUE(firstTasks.expired()) << "the old engine's system must not come back";
    journal.clear();
    // No scene is loaded into the second engine, so the journal can hold only what the systems
    // write.
    engine->GetTime().SetFixedDeltaTime(1.0f / 30);
    engine->Step(1.0 / 30);
    EXPECT_EQ(journal, (Journal{"Physics runs", "Tasks runs", "Audio runs"})) << "one callback per system, none left over";
}

TEST_F(FrameSystemsTest, AMissingSystemOrATakenSlotIsReported) {
    Engine bare(FrameSystemCatalog{});
    try {
        (void)bare.System<FakeTasks>();
        ADD_FAILURE() << "a missing system must throw";
    } catch (const InvalidOperation& e) {
        // The message must name the slot, so that a reader of the log learns which system is
        // absent.
        EXPECT_NE(std::string(e.what()).find("Tasks"), std::string::npos) << e.what();
    }
    EXPECT_THROW((void)bare.WeakSystem<FakeAudio>(), InvalidOperation);

    try {
        // SetUp has already filled the Tasks slot, so this second registration is the one that
        // must throw.
        AddFake<FakeTasks>(catalog, journal, FramePhase::Update);
        ADD_FAILURE() << "a second system in a slot must throw";
    } catch (const InvalidOperation& e) {
        EXPECT_NE(std::string(e.what()).find("Tasks slot"), std::string::npos) << e.what();
    }
    // An empty factory is refused at registration rather than when an engine is built. The Find
    // check below confirms that the failed call left the slot empty.
    EXPECT_THROW(catalog.Add(FrameSystemSlot::Splines, "Splines", nullptr), ArgumentNull);
    EXPECT_THROW(catalog.Add(FrameSystemSlot::Count, "None", [](Engine&) { return std::shared_ptr<FrameSystem>(); }),
                 ArgumentOutOfRange);
    EXPECT_EQ(catalog.Find(FrameSystemSlot::Splines), nullptr);
    ASSERT_NE(catalog.Find(FrameSystemSlot::Tasks), nullptr);
    EXPECT_EQ(catalog.Find(FrameSystemSlot::Tasks)->Name, "Tasks") << "the first registration stays";
}

TEST(EngineCurrent, IsTheEngineWhoseLoopIsCurrent) {
    std::optional<Engine> first;
    first.emplace(FrameSystemCatalog{});
    EXPECT_EQ(Engine::Current(), &*first);
    {
        Engine second(FrameSystemCatalog{});
        EXPECT_EQ(Engine::Current(), &second) << "the newest engine";
        first->Step(1.0 / 30);
        EXPECT_EQ(Engine::Current(), &*first) << "the engine that steps";
        // Makes second current again, so that the current engine is the one destroyed at the end
        // of the block. The result is then null, not a return to first.
        second.Step(1.0 / 30);
    }
    EXPECT_EQ(Engine::Current(), nullptr) << "a destroyed engine is not current";
    first->Step(1.0 / 30);
    EXPECT_EQ(Engine::Current(), &*first);
    {
        // Building a loop is enough to make it current. It belongs to no engine, so Current()
        // gives null even though first still exists.
        FrameLoop bare;
        EXPECT_EQ(Engine::Current(), nullptr) << "a loop of no engine";
    }
    first.reset();
    EXPECT_EQ(Engine::Current(), nullptr);
}

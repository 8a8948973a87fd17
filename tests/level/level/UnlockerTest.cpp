// One unlocker over a stand-in core: the sticky unlocked-once mark (set from
// the core, kept when the core changes its mind, read back from the save
// file on the next launch), its unlock stream, the state views it drives and
// which spots can be shown again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/persistence/PersistenceService.hpp"
#include "level/level/LevelService.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "level/unlockers/UnlockerActivationView.hpp"
#include "level/unlockers/UnlockerPersistenceIdProvider.hpp"
#include "level/unlockers/UnlockerStateSetDelay.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/di/Container.hpp"
#include "platform/text/Guid.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "tests/level/LevelDoubles.hpp"
#include "tests/shell/persistence/SaveRig.hpp"

namespace Brackwell::Dockmere::Level {
namespace {

using namespace Platform;
using namespace Testing;
using ::testing::ElementsAre;

// Exercises one unlocker per case on an object made by Make, whose ManualCore is switched by hand
// in place of a real unlock condition. SetUp must load the scene and create the root before Make
// can attach anything, and Init comes before Run or a state change. Most cases call the unlocker
// directly, while the relaunch case lets a LevelService over the same root drive it. Results are
// read back through Progress, IsUnlocked, Emissions and the objects its views switch.
class UnlockerTest : public ::testing::Test {
protected:
    // The empty "Main" scene has to be registered before the startup load. If the load is not done
    // at once, the fatal assertion skips the test body but TearDown still disposes the container.
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        root = &engine.CreateObject("Level");
        container->Build();
    }
    void TearDown() override { container->Dispose(); }

    // Adds the id provider and the core before the unlocker, and sets the core's flag before
    // anything runs Init. Every call in one test uses the same id, so two unlockers made over the
    // same storage share one saved mark.
    Unlocker& Make(std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> save, bool coreUnlocked) {
        GameObject& o = engine.CreateObject("Spot", root);
        o.AddComponent<UnlockerPersistenceIdProvider>(id);
        auto& core = o.AddComponent<ManualCore>();
        core.Unlocked = coreUnlocked;
        auto& unlocker = o.AddComponent<Unlocker>();
        unlocker.Construct(container, std::move(save));
        return unlocker;
    }
    // Dereferences the lookup unchecked, so pass only unlockers that came from Make.
    ManualCore& Core(Unlocker& u) { return *u.GetGameObject().GetComponent<ManualCore>(); }
    // Counts only what arrives while Subscribe is running. A stream that stays open gives a
    // negative number, for example -101 after one value and -100 after none, so it can never pass
    // for a completed count.
    int Emissions(Unlocker& u) {
        int n = 0;
        bool done = false;
        auto s = u.OnUnlockAsObservable().Subscribe([&](const Unit&) { ++n; }, {}, [&] { done = true; });
        return done ? n : -n - 100;
    }

    Engine engine;
    GameObject* root = nullptr;
    std::shared_ptr<Container> container = Container::CreateRoot();
    std::shared_ptr<const Configs::ConfigsData> configs = std::make_shared<Configs::ConfigsData>();
    std::shared_ptr<const UnlockerPersistenceId> id = UnlockerPersistenceId::Create("Spot", Guid::NewGuid());
    std::shared_ptr<MemoryPersistence> memory = std::make_shared<MemoryPersistence>();
};

TEST_F(UnlockerTest, ACoreOpenAtInitMarksTheSpotAndTheMarkOutlivesTheCoresLaterWord) {
    Unlocker& u = Make(memory, true);
    u.Init(configs);
    // Init alone has to set the mark; Run has not been called yet.
    EXPECT_TRUE(u.Progress()->WasUnlockedOnce());
    u.Run();
    Core(u).Unlocked = false;  // a refresh after a change elsewhere
    EXPECT_TRUE(u.IsUnlocked());
    // The subscription starts after the unlock, so this also shows that a late subscriber still
    // gets the value.
    EXPECT_EQ(Emissions(u), 1) << "one value at once, then done: an awaiting loop does not hang";
}

TEST_F(UnlockerTest, ALockedCoreIsMarkedOnItsFirstSignalOnly) {
    Unlocker& u = Make(memory, false);
    u.Init(configs);
    u.Run();
    // Init and Run over a locked core must leave no mark, otherwise the check after Open would
    // prove nothing.
    EXPECT_FALSE(u.IsUnlocked());
    EXPECT_FALSE(u.Progress()->WasUnlockedOnce());
    Core(u).Open();
    EXPECT_TRUE(u.Progress()->WasUnlockedOnce());
    Core(u).Unlocked = false;
    EXPECT_TRUE(u.IsUnlocked());
}

TEST_F(UnlockerTest, TheMarkSavedInTheFileKeepsTheSpotOpenOnTheNextLaunchWhateverItsCoreSays) {
    SaveRig rig;
    {
        auto storage = rig.Launch();
        auto save = std::make_shared<::Brackwell::Utils::Persistence::PersistenceService>(storage);
        Unlocker& u = Make(save, true);  // say, an area that had reached the product
        u.Init(configs);
        // The mark was set during Init, so it is written out before the first launch's object goes
        // away.
        storage->Save();
        // The first spot has the same id and parent as the second one, so it is removed and the
        // engine stepped before the next launch begins.
        Destroy(u.GetGameObject());
        engine.Step(0);
    }
    auto storage = rig.Launch();
    // A new service over newly launched storage, so an open spot can owe its mark only to the
    // file.
    auto save = std::make_shared<::Brackwell::Utils::Persistence::PersistenceService>(storage);
    GameObject& held = engine.CreateObject("Held", root);
    auto& target = held.AddComponent<RecordingObject>();
    Unlocker& u = Make(save, false);  // the area has levelled past that product since
    // Targets are attached before the level's Init so that the level's start-up can reach them
    // through the unlocker.
    u.SetTargets({Handle<LevelObjectBehaviourBase>(&target)});
    auto analytics = std::make_shared<RecordingAnalytics>();
    LevelService level(LevelServiceArgs{Handle<GameObject>(root), nullptr}, configs, analytics);
    level.Init();
    level.Run();
    EXPECT_TRUE(u.IsUnlocked());
    EXPECT_EQ(u.State(), UnlockerState::NotLocking) << "the harbour is not locked again";
    EXPECT_EQ(target.Inits, 1);
    EXPECT_EQ(target.Runs, 1);
    // Restoring an earlier unlock must not be reported as a new one.
    EXPECT_TRUE(analytics->Reports.empty());
    level.Dispose();
}

TEST_F(UnlockerTest, OnlyALockingSpotCanBeShownAgain) {
    Unlocker& u = Make(memory, false);
    u.Init(configs);
    // One unlocker passes through the three states in turn. NotVisible is set as an initial state,
    // the other two through a change that finishes synchronously because no views are attached.
    for (UnlockerState state : {UnlockerState::NotVisible, UnlockerState::Locking, UnlockerState::NotLocking}) {
        if (state == UnlockerState::NotVisible) {
            u.SetInitState(state);
        } else {
            auto t = u.ChangeStateAsync(state, {});
            EXPECT_TRUE(t.IsCompletedSuccessfully()) << "no views: at once";
        }
        u.SetUnlockActive(true);
        EXPECT_EQ(Core(u).Active, state == UnlockerState::Locking) << EnumName(state);
        // Switching off must work in all three states, and it also returns the flag to false so
        // that the next state starts from an inactive core.
        u.SetUnlockActive(false);
        EXPECT_FALSE(Core(u).Active);
    }
}

TEST_F(UnlockerTest, ActivationViewsShowEachStatesObjectsAndDelaysWaitOnlyForTheirState) {
    Unlocker& u = Make(memory, false);
    GameObject& whenOpen = engine.CreateObject("WhenOpen", root);
    GameObject& whileLocking = engine.CreateObject("WhileLocking", root);
    auto& activation = u.GetGameObject().AddComponent<UnlockerActivationView>();
    activation.SetObjects({Handle<GameObject>(&whenOpen)}, {Handle<GameObject>(&whileLocking)});
    GameObject& delayObject = engine.CreateObject("Delay", root);
    auto& lockingDelay = delayObject.AddComponent<UnlockerStateSetDelay>(UnlockerState::Locking, 1.0f);
    GameObject& zeroObject = engine.CreateObject("Zero", root);
    auto& zeroDelay = zeroObject.AddComponent<UnlockerStateSetDelay>(UnlockerState::NotLocking, 0.0f);
    // No targets, only views. The activation view stands first, so its objects switch before the
    // one-second delay holds up the change.
    u.SetTargets({}, {Handle<UnlockerStateView>(&activation), Handle<UnlockerStateView>(&lockingDelay),
                      Handle<UnlockerStateView>(&zeroDelay)});
    u.Init(configs);

    // NotVisible belongs to neither object list, so both objects go dark.
    u.SetInitState(UnlockerState::NotVisible);
    EXPECT_FALSE(whenOpen.ActiveSelf());
    EXPECT_FALSE(whileLocking.ActiveSelf());

    auto locking = u.ChangeStateAsync(UnlockerState::Locking, {});
    EXPECT_TRUE(whileLocking.ActiveSelf());
    EXPECT_FALSE(whenOpen.ActiveSelf());
    // 15 frames of 1/30 s make 0.5 s, short of the delay; the next 20 bring the total to 35/30,
    // about 1.17 s, which is past it.
    engine.RunFrames(15, 1.0 / 30);
    EXPECT_FALSE(locking.IsCompleted()) << "the Locking delay waits its second";
    engine.RunFrames(20, 1.0 / 30);
    EXPECT_TRUE(locking.IsCompletedSuccessfully());

    // No frame runs before the check, so the change must finish inside the call even with the
    // Locking delay still in the list.
    auto opening = u.ChangeStateAsync(UnlockerState::NotLocking, {});
    EXPECT_TRUE(opening.IsCompletedSuccessfully()) << "neither delay waits for the opening";
    EXPECT_TRUE(whenOpen.ActiveSelf());
    EXPECT_FALSE(whileLocking.ActiveSelf());

    // Cancelled before the change is requested, so the returned task must already be cancelled
    // without a frame.
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    auto late = u.ChangeStateAsync(UnlockerState::NotLocking, cancelled.Token());
    EXPECT_TRUE(late.IsCanceled()) << "a cancelled token ends the sequence at its first view";
}

} // namespace
} // namespace Brackwell::Dockmere::Level

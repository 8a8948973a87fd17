// The level service over small levels built in code: which objects it
// registers, initialises and runs at start, which it holds back for which
// unlockers, the two unlock loops, the "Unlock" report of each opening, and
// the registry after openings, failures and disposal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "level/level/LevelService.hpp"
#include "level/level/LevelServiceExtension.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "level/unlockers/UnlockerPersistenceIdProvider.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/di/Container.hpp"
#include "platform/text/Guid.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "shell/settings/UnlockOrderConfigData.hpp"
#include "tests/level/LevelDoubles.hpp"

namespace Brackwell::Dockmere::Level {
namespace {

using namespace Platform;
using namespace Testing;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Runs the level service over objects and unlockers made by name, then reads one shared log to see
// what happened and in which order. Test objects, views and the analytics double all write to that
// log, so a single list shows report, view change, Init, Run and publication in sequence. A test
// creates its objects first, then the unlockers that target them, then an optional order, and only
// then starts the service, which is built on first use from what exists by that time. Cores are
// opened by hand and views can hold an opening back, which lets a test stop in the middle of one.
class LevelServiceTest : public ::testing::Test {
public:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        root = &engine.CreateObject("Level");
        // Built before the tests make unlockers, since each of them is constructed with this
        // container.
        container->Build();
        // Reports go into the same log as the objects and views, so their place in the sequence
        // can be checked.
        analytics->Log = log;
    }
    // The service goes before the container its unlockers were given. It is null when a test never
    // asked for it, and it may have been disposed by the test already, so Dispose has to bear a
    // second call.
    void TearDown() override {
        if (service) service->Dispose();
        container->Dispose();
    }

    // Without a parent the object goes under the root that the service is given. The name is the
    // key for later lookups, so it must be unique within a test: a repeat would replace the
    // earlier map entry.
    RecordingObject& Object(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject& o = engine.CreateObject(name, parent ? parent : root);
        auto& object = o.AddComponent<RecordingObject>();
        object.Log = log;
        o.SetActive(active);
        objects[name] = &object;
        return object;
    }

    // Targets are looked up by name and must have been created before, or at() throws. The id is
    // the name plus "Id", which is the form the reports show.
    Unlocker& MakeUnlocker(const std::string& name, std::vector<std::string> targets, bool unlocked = false,
                           GameObject* parent = nullptr) {
        GameObject& o = engine.CreateObject(name, parent ? parent : root);
        auto id = UnlockerPersistenceId::Create(name + "Id", Guid::NewGuid());
        ids[name] = id;
        o.AddComponent<UnlockerPersistenceIdProvider>(id);
        auto& core = o.AddComponent<ManualCore>();
        core.Unlocked = unlocked;
        // The amount follows from the name, so a report can be matched to its unlocker: "Gate" has
        // 4 letters and gives 40.
        core.Amount = static_cast<int>(name.size()) * 10;
        auto& view = o.AddComponent<GatedView>();
        view.Log = log;
        // The tag starts each of this view's log lines, as in "Gate NotLocking".
        view.Tag = name;
        auto& unlocker = o.AddComponent<Unlocker>();
        unlocker.Construct(container, persistence);
        std::vector<Handle<LevelObjectBehaviourBase>> targetHandles;
        // Names are taken as given, repeats included, so a test can list the same target twice.
        for (const auto& t : targets) targetHandles.emplace_back(objects.at(t));
        unlocker.SetTargets(std::move(targetHandles), {Handle<UnlockerStateView>(&view)});
        unlockers[name] = &unlocker;
        return unlocker;
    }
    ManualCore& CoreOf(const std::string& name) { return *unlockers.at(name)->GetGameObject().GetComponent<ManualCore>(); }
    GatedView& ViewOf(const std::string& name) { return *unlockers.at(name)->GetGameObject().GetComponent<GatedView>(); }

    // Call this after the unlockers are made, because it reads their ids, and before the first use
    // of Service(), which takes the order once when it is built. Unlockers left out of the list
    // can open in any order.
    void Order(const std::vector<std::string>& names) {
        std::vector<std::shared_ptr<const UnlockerPersistenceId>> order;
        for (const auto& n : names) order.push_back(ids.at(n));
        unlockOrder = std::make_shared<Configs::UnlockOrderConfigData>(std::move(order));
    }

    // Builds the service on the first call and returns the same one afterwards, even after
    // Dispose. Whatever the order is at that first call is final for the test.
    LevelService& Service() {
        if (!service) {
            service = std::make_shared<LevelService>(LevelServiceArgs{Handle<GameObject>(root), unlockOrder}, configs,
                                                     analytics);
        }
        return *service;
    }
    // Init decides what is registered and held back; Run follows and starts the registered
    // objects.
    void Start() {
        Service().Init();
        Service().Run();
    }

    std::vector<std::string> Registered() {
        std::vector<std::string> names;
        // The registry yields interface pointers, so a cast across to Component is needed to reach
        // the object's name. The order of the registry is kept, and the tests compare it.
        for (auto* b : Service().Get<ILevelObjectBehaviour>())
            names.push_back(dynamic_cast<Component*>(b)->GetGameObject().Name());
        return names;
    }
    std::vector<std::string> Reports() {
        std::vector<std::string> out;
        // One line for each report: key, id name and amount, for example "Unlock GateId 40".
        for (const auto& r : analytics->Reports) out.push_back(r.Key + " " + r.Name + " " + std::to_string(r.Amount));
        return out;
    }
    std::vector<std::string> LogOf(const std::string& prefix) {
        std::vector<std::string> out;
        // Reads the log without emptying it, unlike Take, so Init and Run lines can be picked out
        // one after the other.
        for (const auto& l : log->Lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }

    // Declared first and so destroyed last; the raw pointers in the maps below refer to components
    // on its objects.
    Engine engine;
    GameObject* root = nullptr;
    std::shared_ptr<Container> container = Container::CreateRoot();
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    std::shared_ptr<MemoryPersistence> persistence = std::make_shared<MemoryPersistence>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<const Configs::ConfigsData> configs = std::make_shared<Configs::ConfigsData>();
    // Stays null unless Order is called, and then no unlocker is bound to a sequence.
    std::shared_ptr<const Configs::UnlockOrderConfigData> unlockOrder;
    std::shared_ptr<LevelService> service;
    // Sorted by name, not by creation, so order is checked through the log or the registry and not
    // through these maps.
    std::map<std::string, RecordingObject*> objects;
    std::map<std::string, Unlocker*> unlockers;
    std::map<std::string, std::shared_ptr<const UnlockerPersistenceId>> ids;
};

// One starting level and what Init should make of it. Registered lists objects and unlockers in
// order, Initialised holds full log lines, and States needs to name only the unlockers of
// interest. Held is exact: an object missing from it must not be held back.
struct InitCase {
    std::string Name;
    std::function<void(LevelServiceTest&)> Build;
    std::vector<std::string> Registered;
    std::vector<std::string> Initialised;
    std::map<std::string, UnlockerState> States;
    std::vector<std::string> Held;
};

// GoogleTest finds this by its signature and prints the case name in messages instead of the raw
// bytes of the struct.
void PrintTo(const InitCase& c, std::ostream* os) { *os << c.Name; }

class LevelServiceInitTest : public LevelServiceTest, public ::testing::WithParamInterface<InitCase> {};

const std::vector<InitCase> InitCases = {
    {"NoUnlockersEveryActiveObjectInSceneOrder",
     [](LevelServiceTest& t) {
         // B is inactive and drops out. A1 is a child of A and comes directly after it, ahead of
         // the later sibling C.
         auto& a = t.Object("A");
         t.Object("A1", &a.GetGameObject());
         t.Object("B", nullptr, false);
         t.Object("C");
     },
     {"A", "A1", "C"}, {"Init A", "Init A1", "Init C"}, {}, {}},
    {"ALockedUnlockerHoldsItsTargetBack",
     [](LevelServiceTest& t) {
         // U itself is registered although it is locked; just its target B is kept out.
         t.Object("A");
         t.Object("B");
         t.MakeUnlocker("U", {"B"});
     },
     {"A", "U"}, {"Init A"}, {{"U", UnlockerState::Locking}}, {"B"}},
    {"AnOpenUnlockersTargetIsInPlayInSceneOrder",
     [](LevelServiceTest& t) {
         // B was created before its unlocker and keeps that place, so an open target is not moved
         // to the end.
         t.Object("B");
         t.MakeUnlocker("U", {"B"}, true);
         t.Object("C");
     },
     {"B", "U", "C"}, {"Init B", "Init C"}, {{"U", UnlockerState::NotLocking}}, {}},
    {"ATargetSharedWithALockedUnlockerStaysBack",
     [](LevelServiceTest& t) {
         // One locked holder is enough: Open does not free B while Shut still names it.
         t.Object("B");
         t.MakeUnlocker("Open", {"B"}, true);
         t.MakeUnlocker("Shut", {"B"});
     },
     {"Open", "Shut"}, {}, {{"Open", UnlockerState::NotLocking}, {"Shut", UnlockerState::Locking}}, {"B"}},
    {"AnInactiveUnlockerHoldsNothingAndIsNotRegistered",
     [](LevelServiceTest& t) {
         // Deactivated after it has its target, so the test shows that the state at Init counts. B
         // then starts as if U did not exist.
         t.Object("B");
         auto& u = t.MakeUnlocker("U", {"B"});
         u.GetGameObject().SetActive(false);
     },
     {"B"}, {"Init B"}, {}, {}},
    {"AnInactiveHeldObjectIsHeldAsWell",
     [](LevelServiceTest& t) {
         // Holding goes by the unlocker's target list and not by whether the target is active.
         t.Object("B", nullptr, false);
         t.MakeUnlocker("U", {"B"});
     },
     {"U"}, {}, {{"U", UnlockerState::Locking}}, {"B"}},
    {"OrderedUnlockersOpenUpToTheFirstLockedOneTheRestWaitUnseen",
     [](LevelServiceTest& t) {
         // U1 is open and passed, and U2 is the first locked one. U3's core is open too, but its
         // turn has not come, so it stays unseen and T3 is held. Free is outside the order and
         // shows as locking at once.
         for (const char* n : {"T1", "T2", "T3", "T4"}) t.Object(n);
         t.MakeUnlocker("U1", {"T1"}, true);
         t.MakeUnlocker("U2", {"T2"});
         t.MakeUnlocker("U3", {"T3"}, true);
         t.MakeUnlocker("U4", {"T4"});
         t.MakeUnlocker("Free", {});
         t.Order({"U1", "U2", "U3", "U4"});
     },
     {"T1", "U1", "U2", "U3", "U4", "Free"},
     {"Init T1"},
     {{"U1", UnlockerState::NotLocking},
      {"U2", UnlockerState::Locking},
      {"U3", UnlockerState::NotVisible},
      {"U4", UnlockerState::NotVisible},
      {"Free", UnlockerState::Locking}},
     {"T2", "T3", "T4"}},
    {"AFailingObjectIsLoggedAndLeftOutTheOthersGoOn",
     [](LevelServiceTest& t) {
         // The broken object logs its Init line before it fails, so it appears among the
         // initialised ones but not among the registered.
         t.Object("A");
         t.Object("Broken").FailInit = true;
         t.Object("C");
     },
     {"A", "C"}, {"Init A", "Init Broken", "Init C"}, {}, {}},
};

TEST_P(LevelServiceInitTest, InitOverUnlockersAndTargets) {
    const InitCase& c = GetParam();
    // Set up before the level is built, so the error raised during Init is caught as well.
    LogCapture capture;
    c.Build(*this);
    Service().Init();
    EXPECT_THAT(Registered(), ElementsAreArray(c.Registered));
    EXPECT_THAT(LogOf("Init "), ElementsAreArray(c.Initialised));
    for (const auto& [name, state] : c.States) EXPECT_EQ(unlockers.at(name)->State(), state) << name;
    // Goes over all test objects and not just the expected ones, so an object held back by mistake
    // fails too.
    for (const auto& [name, object] : objects) {
        const bool held = std::find(c.Held.begin(), c.Held.end(), name) != c.Held.end();
        EXPECT_EQ(Service().IsHeldBack(*object), held) << name;
    }
    const bool failing = objects.contains("Broken");
    // Works in both directions: an error is required in the case with a broken object and
    // forbidden in the others.
    EXPECT_EQ(capture.Count(LogLevel::Error) > 0, failing);
    if (failing) EXPECT_TRUE(capture.Contains(LogLevel::Error, "Broken has no config"));
    Service().Run();
    std::vector<std::string> runs;
    // Unlockers are in Registered but not in objects, and they write no "Run" line, so they are
    // left out of the expected list.
    for (const auto& name : c.Registered)
        if (objects.contains(name)) runs.push_back("Run " + name);
    EXPECT_THAT(LogOf("Run "), ElementsAreArray(runs)) << "exactly the registered objects run, in order";
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Levels, LevelServiceInitTest, ::testing::ValuesIn(InitCases),
                         [](const ::testing::TestParamInfo<InitCase>& info) { return info.param.Name; });

TEST_F(LevelServiceTest, AnAnyOrderOpeningReportsOnceRegistersItsTargetsThenPublishes) {
    Object("A");
    Object("B");
    MakeUnlocker("Gate", {"B"});
    Start();
    std::vector<std::string> registeredAtPublication;
    // Takes a copy of the registry at the moment of publication, which proves that the target is
    // already in it when subscribers hear of the opening.
    auto subscription = Service().OnUnlockAsObservable().Subscribe([&](Unlocker* const& u) {
        log->Add("Published " + u->GetGameObject().Name());
        registeredAtPublication = Registered();
    });
    // Drops the lines written at the start, so that the next Take holds those of the opening
    // alone.
    log->Take();
    CoreOf("Gate").Open();
    // The core signals a second time. The expected log has each line once, so the repeat must
    // cause no further report, Init or publication.
    CoreOf("Gate").EmitAgain();
    EXPECT_THAT(log->Take(), ElementsAre("Report Unlock GateId", "Gate NotLocking", "Init B", "Run B", "Published Gate"));
    EXPECT_THAT(Reports(), ElementsAre("Unlock GateId 40"));
    EXPECT_THAT(registeredAtPublication, ElementsAre("A", "Gate", "B")) << "opened targets come after the start's";
    EXPECT_EQ(unlockers["Gate"]->State(), UnlockerState::NotLocking);
    EXPECT_TRUE(unlockers["Gate"]->Progress()->WasUnlockedOnce());
    EXPECT_EQ(Service().ChangingStateUnlockerCount(), 0);
}

TEST_F(LevelServiceTest, AnUnlockerOpenAtStartIsNeitherReportedNorPublished) {
    Object("B");
    MakeUnlocker("Gate", {"B"}, true);
    int published = 0;
    // Subscribed before the start, so a publication made during Init or Run would be counted.
    auto subscription = Service().OnUnlockAsObservable().Subscribe([&](Unlocker* const&) { ++published; });
    Start();
    // A few frames give a delayed report or publication the chance to show up before the checks.
    engine.RunFrames(3, 0.033);
    EXPECT_THAT(Reports(), IsEmpty());
    EXPECT_EQ(published, 0);
    EXPECT_EQ(objects["B"]->Inits, 1);
    EXPECT_EQ(objects["B"]->Runs, 1);
}

TEST_F(LevelServiceTest, TheOrderedLoopShowsTheNextSpotOnlyAfterThePreviousOpeningAndPublication) {
    Object("T1");
    Object("T2");
    MakeUnlocker("First", {"T1"});
    MakeUnlocker("Second", {"T2"});
    Order({"First", "Second"});
    // The view stops First's opening halfway, which gives the test time to look at Second while it
    // is still waiting.
    ViewOf("First").HoldOn = UnlockerState::NotLocking;
    auto subscription = Service().OnUnlockAsObservable().Subscribe(
        [&](Unlocker* const& u) { log->Add("Published " + u->GetGameObject().Name()); });
    Start();
    // Both views are initialised first, then the loop shows First as locking. Second stays
    // invisible.
    EXPECT_THAT(log->Take(), ElementsAre("First init Locking", "Second init NotVisible", "First Locking"));
    CoreOf("First").Open();
    // The report is written as soon as the core opens, ahead of the view change and without
    // waiting for the cut-scene.
    EXPECT_THAT(log->Take(), ElementsAre("Report Unlock FirstId", "First NotLocking"));
    EXPECT_EQ(Service().ChangingStateUnlockerCount(), 1) << "the opening cut-scene plays";
    EXPECT_EQ(unlockers["Second"]->State(), UnlockerState::NotVisible);
    ViewOf("First").Release();
    // Releasing the view lets the rest run through in one go: the target starts, the opening is
    // published, and only then is Second shown.
    EXPECT_THAT(log->Take(), ElementsAre("First NotLocking done", "Init T1", "Run T1", "Published First", "Second Locking"));
    // Second's view holds nothing, so its whole opening completes within this call.
    CoreOf("Second").Open();
    EXPECT_THAT(log->Take(), ElementsAre("Report Unlock SecondId", "Second NotLocking", "Init T2", "Run T2", "Published Second"));
    EXPECT_EQ(Service().ChangingStateUnlockerCount(), 0);
}

TEST_F(LevelServiceTest, AnOrderedUnlockerAlreadyOpenWhenItsTurnComesPlaysItsOpeningAndTheOrderMovesOn) {
    for (const char* n : {"T1", "T2", "T3"}) Object(n);
    MakeUnlocker("First", {"T1"});
    MakeUnlocker("Saved", {"T2"}, true);  // paid in an earlier run while First was still locked
    MakeUnlocker("Third", {"T3"});
    Order({"First", "Saved", "Third"});
    Start();
    EXPECT_EQ(unlockers["Saved"]->State(), UnlockerState::NotVisible);
    EXPECT_EQ(objects["T2"]->Inits, 0);
    // Clears the start's lines, so the report check below sees just what opening First sets off.
    log->Take();
    // No other core is touched. First's opening ends, the loop reaches Saved, finds it open and
    // plays its opening as well, all before this call returns.
    CoreOf("First").Open();
    EXPECT_THAT(LogOf("Report"), ElementsAre("Report Unlock FirstId", "Report Unlock SavedId"));
    EXPECT_EQ(objects["T2"]->Inits, 1);
    EXPECT_EQ(objects["T2"]->Runs, 1);
    EXPECT_EQ(unlockers["Saved"]->State(), UnlockerState::NotLocking);
    EXPECT_EQ(unlockers["Third"]->State(), UnlockerState::Locking) << "the order went on past the saved spot";
}

TEST_F(LevelServiceTest, ATargetListedTwiceOrSharedByTwoOpeningsIsBroughtIntoPlayOnce) {
    Object("Twice");
    Object("Shared");
    // The same target twice in one list: without a check for repeats it would be initialised and
    // run a second time.
    Unlocker& twice = MakeUnlocker("Double", {"Twice", "Twice"});
    (void)twice;
    MakeUnlocker("Left", {"Shared"});
    MakeUnlocker("Right", {"Shared"});
    ViewOf("Left").HoldOn = UnlockerState::NotLocking;
    ViewOf("Right").HoldOn = UnlockerState::NotLocking;
    Start();
    CoreOf("Double").Open();
    EXPECT_EQ(objects["Twice"]->Inits, 1);
    EXPECT_EQ(objects["Twice"]->Runs, 1);
    // Both open before either cut-scene has ended.
    CoreOf("Left").Open();
    CoreOf("Right").Open();
    // Both unlockers have changed state while their views are still held, so two sequences are
    // running.
    EXPECT_EQ(Service().ChangingStateUnlockerCount(), 2);
    // Right no longer locks Shared although its cut-scene still plays, so the end of Left's is
    // enough to bring the target in. Right's own end then finds it already in play.
    ViewOf("Left").Release();
    EXPECT_EQ(objects["Shared"]->Inits, 1) << "both holders are open: in play at the first end";
    ViewOf("Right").Release();
    EXPECT_EQ(objects["Shared"]->Inits, 1);
    EXPECT_EQ(objects["Shared"]->Runs, 1);
    // The unlockers come from the start in scene order; the targets follow in the order in which
    // they were brought into play.
    EXPECT_THAT(Registered(), ElementsAre("Double", "Left", "Right", "Twice", "Shared"));
}

TEST_F(LevelServiceTest, ATargetSharedWithAStillLockedUnlockerWaitsForItToo) {
    Object("Shared");
    MakeUnlocker("Left", {"Shared"});
    MakeUnlocker("Right", {"Shared"});
    Start();
    // Left's opening runs to its end here, but Right still names the target and is locked.
    CoreOf("Left").Open();
    EXPECT_EQ(objects["Shared"]->Inits, 0);
    EXPECT_TRUE(Service().IsHeldBack(*objects["Shared"]));
    // The last holder opens, so the target is initialised now and no longer counts as held back.
    CoreOf("Right").Open();
    EXPECT_EQ(objects["Shared"]->Inits, 1);
    EXPECT_FALSE(Service().IsHeldBack(*objects["Shared"]));
}

TEST_F(LevelServiceTest, ATargetThatFailsToInitialiseWhenOpenedIsLoggedAndLeftOut) {
    Object("Broken").FailInit = true;
    Object("Fine");
    MakeUnlocker("Gate", {"Broken", "Fine"});
    int published = 0;
    auto subscription = Service().OnUnlockAsObservable().Subscribe([&](Unlocker* const&) { ++published; });
    Start();
    // Starts after the level has started, so the error found must come from the opening. The
    // broken target is held back until then and is not initialised at the start.
    LogCapture capture;
    CoreOf("Gate").Open();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Broken has no config"));
    // A target that failed Init is not run, while the one listed after it is.
    EXPECT_EQ(objects["Broken"]->Runs, 0);
    EXPECT_EQ(objects["Fine"]->Runs, 1);
    EXPECT_THAT(Registered(), ElementsAre("Gate", "Fine"));
    // The failure costs the one target and not the opening, which is still published.
    EXPECT_EQ(published, 1);
}

TEST_F(LevelServiceTest, TheRegistryListsExactlyTheInitialisedUnlockersWhateverTheActivationViewsShow) {
    // "Inner" sits under an object that Outer's view shows only when open,
    // "Late" under one it shows then too but that starts hidden.
    GameObject& shownWhenOpen = engine.CreateObject("ShownWhenOpen", root);
    GameObject& hiddenAtStart = engine.CreateObject("HiddenAtStart", root);
    Object("T");
    MakeUnlocker("Inner", {}, false, &shownWhenOpen);
    MakeUnlocker("Late", {}, false, &hiddenAtStart);
    // Hidden before the service is built, so Late is inactive when the unlockers are gathered.
    hiddenAtStart.SetActive(false);
    MakeUnlocker("Outer", {"T"});
    ViewOf("Outer").ShownWhenOpen = Handle<GameObject>(&shownWhenOpen);
    // Inner is still active when Init gathers the unlockers. Outer's view then hides its parent,
    // which must not take Inner out of the registry again.
    Start();
    EXPECT_FALSE(shownWhenOpen.ActiveInHierarchy()) << "the locked Outer hid it";
    EXPECT_THAT(Registered(), ElementsAre("Inner", "Outer"));
    EXPECT_THAT(Service().Get<Unlocker>().size(), 2u);
    EXPECT_NE(unlockers["Inner"]->Progress(), nullptr) << "initialised";
    // The progress is null until an unlocker is initialised, which tells a skipped one from one
    // that is merely hidden.
    EXPECT_EQ(unlockers["Late"]->Progress(), nullptr) << "never initialised";
}

TEST_F(LevelServiceTest, FindLooksUpRegisteredObjectsById) {
    auto id = LevelObjectPersistenceId::Create("StationId", Guid::NewGuid());
    Object("Nameless");  // names no id: passed over, not an error
    RecordingObject& station = Object("Station");
    station.GetGameObject().AddComponent<LevelObjectPersistenceIdProvider>(id);
    RecordingObject& held = Object("Held");
    auto heldId = LevelObjectPersistenceId::Create("HeldId", Guid::NewGuid());
    held.GetGameObject().AddComponent<LevelObjectPersistenceIdProvider>(heldId);
    MakeUnlocker("Gate", {"Held"});
    Start();
    // A different name with the same GUID: finding the station with it shows that the GUID decides
    // the match.
    auto sameGuid = LevelObjectPersistenceId::Create("Other name", id->Guid());
    EXPECT_EQ(Service().Find<RecordingObject>(*sameGuid), &station);
    EXPECT_EQ(Service().Find<RecordingObject>(*heldId), nullptr) << "held back: not registered";
    EXPECT_EQ(Service().Find<Unlocker>(*ids["Gate"]), unlockers["Gate"]);
    // Opening the gate registers the held object, so the lookup that gave null above now succeeds.
    CoreOf("Gate").Open();
    EXPECT_EQ(Service().Find<RecordingObject>(*heldId), &held);
}

TEST_F(LevelServiceTest, RefreshWaitsForEveryPlayingCutSceneIncludingOneItStarts) {
    MakeUnlocker("Playing", {});
    MakeUnlocker("Refreshed", {});
    ViewOf("Playing").HoldOn = UnlockerState::NotLocking;
    ViewOf("Refreshed").HoldOn = UnlockerState::NotLocking;
    // Makes this core open during the refresh, so a cut-scene begins inside the very call that
    // waits for them.
    CoreOf("Refreshed").OpenOnRefresh = true;
    Start();
    CoreOf("Playing").Open();
    CancellationTokenSource cts;
    // The refresh runs up to its wait before the call returns, so its effects can be checked
    // without stepping a frame.
    Task<> refresh = Service().RefreshUnlockersAsync(cts.Token());
    EXPECT_EQ(CoreOf("Playing").Refreshes, 1);
    EXPECT_EQ(Service().ChangingStateUnlockerCount(), 2) << "the refresh opened Refreshed before it waited";
    ViewOf("Playing").Release();
    // Playing has ended, but the sequence started by the refresh is still held. The frames show
    // that the task does not settle for the first one.
    engine.RunFrames(2, 0.033);
    EXPECT_FALSE(refresh.IsCompleted());
    ViewOf("Refreshed").Release();
    engine.RunFrames(2, 0.033);
    EXPECT_TRUE(refresh.IsCompletedSuccessfully());

    Task<> idle = Service().RefreshUnlockersAsync(cts.Token());
    EXPECT_TRUE(idle.IsCompletedSuccessfully()) << "nothing plays: done at once";
    // Nothing plays any more, so an uncancelled call would finish at once. A cancelled token must
    // still end in OperationCanceled, even with nothing to wait for.
    cts.Cancel();
    EXPECT_THROW(Service().RefreshUnlockersAsync(cts.Token()).Result(), OperationCanceled);
}

TEST_F(LevelServiceTest, DisposingEndsTheLoopsAndPlayingSequencesSilently) {
    Object("T1");
    Object("T2");
    MakeUnlocker("First", {"T1"});
    MakeUnlocker("Second", {"T2"});
    Order({"First", "Second"});
    ViewOf("First").HoldOn = UnlockerState::NotLocking;
    Start();
    // The view holds this opening, so the disposal below meets a playing sequence and an ordered
    // loop that waits for it.
    CoreOf("First").Open();
    // Captures just the disposal: ending the loops by cancellation must not be logged as an error.
    LogCapture capture;
    Service().Dispose();
    EXPECT_EQ(Service().ChangingStateUnlockerCount(), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_EQ(objects["T1"]->Inits, 0) << "the cut-scene was cut short: nothing more happens";
    EXPECT_EQ(unlockers["Second"]->State(), UnlockerState::NotVisible);
}

TEST_F(LevelServiceTest, ObservingAKindTellsItsObjectsNowAndOnceMoreAfterTheOpeningsOfAFrame) {
    Object("A");
    Object("B");
    Object("C");
    MakeUnlocker("Left", {"B"});
    MakeUnlocker("Right", {"C"});
    Start();
    std::vector<std::size_t> sizes;
    // Takes the shared pointer member itself, which is set because Start has already built the
    // service.
    auto subscription = LevelServiceExtension::ObserveRegistered<RecordingObject>(service).Subscribe(
        [&](const std::vector<RecordingObject*>& objects) { sizes.push_back(objects.size()); });
    // The current list arrives on subscribing and holds A alone, since B and C are held back.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1}));
    // Both openings happen before a frame is stepped, so they fall into the same frame and are
    // told together as A, B and C.
    CoreOf("Left").Open();
    CoreOf("Right").Open();
    engine.RunFrames(3, 0.033);
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 3})) << "two openings in one frame: one list";
}

TEST_F(LevelServiceTest, TwoActiveUnlockersWithTheSameOrderedIdStopTheStart) {
    MakeUnlocker("A", {});
    MakeUnlocker("B", {});
    // B takes A's id.
    unlockers["B"]->GetGameObject().GetComponent<UnlockerPersistenceIdProvider>()->SetId(ids["A"]);
    // Lists the one id that both unlockers now carry, so the order cannot tell which of them is
    // meant.
    Order({"A"});
    EXPECT_THROW(Service().Init(), InvalidOperation);
}

} // namespace
} // namespace Brackwell::Dockmere::Level

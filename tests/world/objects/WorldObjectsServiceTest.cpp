// The world-object framework end to end: a service finds the flows under its
// root, gives each a blackboard, runs and stops objects by id, and tears
// everything down on Dispose; the ids' equality; the errors for unknown ids,
// a failed run and a root that is gone.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/tasks/Waits.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "world/objects/WorldObjectComponentBase.hpp"
#include "world/objects/WorldObjectFlowBase.hpp"
#include "shell/settings/WorldObjectId.hpp"
#include "world/objects/WorldObjectsServiceBase.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Gameplay::World;

namespace {

using Trace = std::vector<std::string>;

// Runs a world-objects service over a small tree of spots and compares what happened as one
// ordered list of strings. Parts, flows and the service append their steps to a shared trace, so a
// single comparison checks both that hooks ran and in which order across the three. Init finds the
// flows and gives them blackboards, RunObject and StopObject reach them by id, and Dispose stops
// and clears them. Tests empty the trace between phases, so each comparison covers one phase. Ids
// come from small numbers: equal numbers give equal ids, whatever the names.
Guid MakeGuid(int n) { return Guid::Parse("00000000-0000-0000-0000-" + std::string(11, '0') + std::to_string(n)); }

struct SpotBlackboard : WorldObjectBlackboardBase {
    int Level = 0;
};

// A part of a spot that writes its steps to the trace.
class SpotPart : public ComponentBase<SpotPart, WorldObjectComponentBase<SpotBlackboard>> {
public:
    // Only a pointer to the trace is kept, so the list must outlive the part and stay at its
    // address.
    SpotPart(std::string name, Trace& trace) : _name(std::move(name)), _trace(&trace) {}

protected:
    void OnInit() override { _trace->push_back(_name + ".init"); }
    void OnRun() override { _trace->push_back(_name + ".run"); }
    void OnStop() override { _trace->push_back(_name + ".stop"); }
    void OnClear() override { _trace->push_back(_name + ".clear"); }

private:
    std::string _name;
    Trace* _trace;
};

// A spot's flow: its run waits until it is stopped (or `Finished`), or fails at once.
class SpotFlow : public ComponentBase<SpotFlow, WorldObjectFlowBase<SpotBlackboard>> {
public:
    SpotFlow(std::string name, Trace& trace, std::shared_ptr<WorldObjectId> id)
        : _name(std::move(name)), _trace(&trace), _id(std::move(id)) {}

    // Read by SpotsService when it makes the blackboard, which is how a flow can later be found by
    // its id.
    const std::shared_ptr<WorldObjectId>& Id() const { return _id; }
    // Looked at once, when a run begins, so it has to be set before RunObject.
    bool FailRun = false;
    // Polled while the run waits, so it takes effect during the next engine step.
    bool Finished = false;

protected:
    void OnInit() override { _trace->push_back(_name + ".flow.init"); }
    Task<> OnRunAsync() override { return Run(this, RunToken()); }
    void OnStop() override { _trace->push_back(_name + ".flow.stop"); }
    void OnClear() override { _trace->push_back(_name + ".flow.clear"); }

private:
    // Everything up to the wait happens inside the call that starts the run, so the flow.run entry
    // is there before RunObject returns.
    static Task<> Run(SpotFlow* self, CancellationToken token) {
        self->_trace->push_back(self->_name + ".flow.run");
        // Thrown inside a coroutine, this ends up in the task and not at the caller of RunObject.
        if (self->FailRun) throw std::runtime_error("spot broke");
        auto wait = WaitUntil([self] { return self->Finished; }, token);
        co_await wait;
        // Reached only when the wait ends through Finished; a cancelled wait does not come back
        // here, so a stopped run leaves no done entry.
        self->_trace->push_back(self->_name + ".flow.done");
    }

    std::string _name;
    Trace* _trace;
    std::shared_ptr<WorldObjectId> _id;
};

// Puts each flow's own id in its blackboard, and counts its hooks.
class SpotsService : public WorldObjectsServiceBase<WorldObjectId, SpotBlackboard> {
public:
    SpotsService(Handle<GameObject> root, Trace& trace) : WorldObjectsServiceBase(std::move(root)), _trace(&trace) {}

protected:
    // The cast relies on every flow under the root being a SpotFlow, as Spot makes them. A new
    // blackboard on each call lets a test tell a second AddObject from the first.
    std::shared_ptr<SpotBlackboard> CreateBlackboard(Flow& flow) override {
        auto blackboard = std::make_shared<SpotBlackboard>();
        blackboard->Id = static_cast<SpotFlow&>(flow).Id();
        return blackboard;
    }
    void OnAddObject(Flow& flow) override { _trace->push_back("service.add " + Name(flow)); }
    void OnRunObject(Flow& flow) override { _trace->push_back("service.run " + Name(flow)); }
    void OnStopObject(Flow& flow) override { _trace->push_back("service.stop " + Name(flow)); }
    void OnDispose() override { _trace->push_back("service.dispose"); }

private:
    // Takes the name from the object and not from the flow; Spot gives both the same one.
    static std::string Name(Flow& flow) { return flow.GetGameObject().Name(); }
    Trace* _trace;
};

class WorldObjectsServiceTest : public ::testing::Test {
public:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        root = &engine.CreateObject("Spots");
    }

    // A spot under the root: its flow and a part on the object, a part on an active child.
    SpotFlow& Spot(const std::string& name, int n) {
        GameObject& object = engine.CreateObject(name, root);
        // The flow is added between its two parts, yet on init and run the trace has self, then
        // view, then the flow.
        object.AddComponent<SpotPart>(name + ".self", trace);
        // The number has to be a single digit: eleven zeros and one digit fill the last group of
        // twelve in the GUID.
        auto& flow = object.AddComponent<SpotFlow>(name, trace, WorldObjectId::Create(name, MakeGuid(n)));
        engine.CreateObject("View", &object).AddComponent<SpotPart>(name + ".view", trace);
        return flow;
    }

    // A vector that was moved from is valid but its contents are unspecified, so the clear is what
    // guarantees an empty trace for the next phase.
    Trace Take() {
        Trace out = std::move(trace);
        trace.clear();
        return out;
    }

    Trace trace; // before the engine, which may still write here while it goes
    Engine engine;
    GameObject* root = nullptr;
};

TEST_F(WorldObjectsServiceTest, InitGivesEachActiveFlowUnderTheRootABlackboardAndItsActiveParts) {
    SpotFlow& a = Spot("A", 1);
    SpotFlow& b = Spot("B", 2);
    // Three objects follow that Init must pass over, each for its own reason: a part on an
    // inactive child, a flow on an inactive object, and an active flow that is not under the root.
    GameObject& hidden = engine.CreateObject("Hidden", &b.GetGameObject());
    hidden.AddComponent<SpotPart>("B.hidden", trace);
    hidden.SetActive(false);
    SpotFlow& off = Spot("Off", 3);
    off.GetGameObject().SetActive(false);
    engine.CreateObject("Elsewhere").AddComponent<SpotFlow>("Elsewhere", trace, WorldObjectId::Create("E", MakeGuid(4)));

    SpotsService service(Handle<GameObject>(root), trace);
    service.Init();
    EXPECT_EQ(Take(), (Trace{"A.self.init", "A.view.init", "A.flow.init", "service.add A", "B.self.init",
                             "B.view.init", "B.flow.init", "service.add B"}))
        << "parts first, in scene order, then the flow; no inactive child, flow or flow outside the root";
    EXPECT_EQ(service.Flows(), (std::vector<WorldObjectFlowBase<SpotBlackboard>*>{&a, &b}));
    ASSERT_TRUE(a.Blackboard());
    EXPECT_EQ(a.Blackboard()->Id, a.Id());
    // Asserted because index 1 is read next: the part on the object comes first, the one on the
    // child second.
    ASSERT_EQ(a.Components().size(), 2u);
    auto* view = dynamic_cast<SpotPart*>(a.Components()[1]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Blackboard(), a.Blackboard()) << "the flow and its parts share one blackboard";
    // Two and not three: the part on the hidden child is left out.
    EXPECT_EQ(b.Components().size(), 2u);
}

TEST_F(WorldObjectsServiceTest, AFlowAddedTwiceKeepsOnePlaceAndGetsANewBlackboard) {
    SpotFlow& a = Spot("A", 1);
    SpotsService service(Handle<GameObject>(root), trace);
    service.Init();
    // Holding the old blackboard keeps it alive, so the new one cannot get the same address and
    // the comparison below is reliable.
    auto first = a.Blackboard();
    Take();
    // Adding again repeats the whole initialisation, parts included, while the flow keeps its
    // single entry in the list.
    service.AddObject(a);
    EXPECT_EQ(service.Flows().size(), 1u);
    EXPECT_NE(a.Blackboard(), first);
    EXPECT_EQ(Take(), (Trace{"A.self.init", "A.view.init", "A.flow.init", "service.add A"}));
    EXPECT_EQ(a.Components().size(), 2u) << "initialising again does not list the parts twice";
}

TEST_F(WorldObjectsServiceTest, ObjectsRunAndStopByIdAndRunAgainWithTheSameParts) {
    SpotFlow& a = Spot("A", 1);
    SpotFlow& b = Spot("B", 2);
    SpotsService service(Handle<GameObject>(root), trace);
    service.Init();
    Take();

    // An id asset equal by GUID finds the flow, as an id read back from a save would.
    auto sameB = WorldObjectId::Create("B copy", MakeGuid(2));
    service.RunObject(*sameB);
    EXPECT_TRUE(b.IsActive());
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(Take(), (Trace{"B.self.run", "B.view.run", "B.flow.run", "service.run B"}))
        << "the run is started, not awaited";

    {
        LogCapture log;
        service.StopObject(*b.Id());
        // The step gives the stopped run a chance to go on, so a done entry would be caught by the
        // comparison below.
        engine.Step(1.0 / 30);
        EXPECT_FALSE(b.IsActive());
        EXPECT_EQ(Take(), (Trace{"B.flow.stop", "B.self.stop", "B.view.stop", "service.stop B"}))
            << "the flow stops first, then its parts; the stopped run never goes on";
        EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "a stop ends the run silently";
    }

    service.RunObject(*b.Id());
    // The second run has no init entries: parts and blackboard are kept from Init across a stop.
    EXPECT_EQ(Take(), (Trace{"B.self.run", "B.view.run", "B.flow.run", "service.run B"}));
    b.Finished = true;
    engine.Step(1.0 / 30);
    // A run that ends by itself adds only its own last entry; the parts and the service get no
    // stop for it.
    EXPECT_EQ(Take(), (Trace{"B.flow.done"}));
}

TEST_F(WorldObjectsServiceTest, UnknownIdsAFailedRunAndAGoneRootAreErrors) {
    SpotFlow& a = Spot("A", 1);
    SpotsService service(Handle<GameObject>(root), trace);
    service.Init();
    Take();

    auto stranger = WorldObjectId::Create("Stranger", MakeGuid(9));
    // Both calls look the id up in the same way, so one loop checks that each throws and that the
    // message names the id.
    for (auto call : {&SpotsService::RunObject, &SpotsService::StopObject}) {
        try {
            (service.*call)(*stranger);
            // Without this line a call that does not throw would pass unnoticed, since the check
            // of the message sits in the handler.
            ADD_FAILURE() << "an unknown id must fail";
        } catch (const InvalidOperation& e) {
            EXPECT_NE(std::string(e.what()).find("Stranger"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(Take(), Trace{}) << "nothing ran or stopped";

    LogCapture log;
    a.FailRun = true;
    // The failure stays in the run's task: the call returns, the parts have run and the service
    // hook is still called, as the trace below shows.
    EXPECT_NO_THROW(service.RunObject(*a.Id()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "spot broke")) << "the failed run is reported as unobserved";
    EXPECT_EQ(Take(), (Trace{"A.self.run", "A.view.run", "A.flow.run", "service.run A"}));

    // The service is made while the root exists and initialised after it is gone, so the error has
    // to come from Init.
    SpotsService late(Handle<GameObject>(root), trace);
    engine.Destroy(*root);
    engine.Step(1.0 / 30);
    EXPECT_THROW(late.Init(), InvalidOperation);
}

TEST_F(WorldObjectsServiceTest, DisposeStopsAndClearsEveryFlowInListOrderThenCleansUp) {
    SpotFlow& a = Spot("A", 1);
    SpotFlow& b = Spot("B", 2);
    SpotFlow& gone = Spot("Gone", 3);
    SpotsService service(Handle<GameObject>(root), trace);
    service.Init();
    // Only A is run. B stays idle and still gets its stop and clear entries from Dispose.
    service.RunObject(*a.Id());
    engine.Destroy(gone.GetGameObject());
    engine.Step(1.0 / 30);
    // Drops the entries of Init and the run, and anything written while the object was destroyed,
    // so the next comparison holds the dispose alone.
    Take();

    service.Dispose();
    // Each flow is stopped and cleared completely before the next one is touched, flow before
    // parts both times, and the service's own hook comes last.
    EXPECT_EQ(Take(), (Trace{"A.flow.stop", "A.self.stop", "A.view.stop", "A.flow.clear", "A.self.clear",
                             "A.view.clear", "B.flow.stop", "B.self.stop", "B.view.stop", "B.flow.clear",
                             "B.self.clear", "B.view.clear", "service.dispose"}))
        << "a destroyed flow is passed over";
    EXPECT_TRUE(service.Flows().empty());
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(a.Components().empty()) << "a cleared flow forgets its parts";
    // If the run were still waiting, the flag would let it write A.flow.done in the next step.
    a.Finished = true;
    engine.Step(1.0 / 30);
    EXPECT_EQ(Take(), Trace{}) << "the disposed run never finishes";
}

TEST(WorldObjectIdTest, IdsAreEqualByGuidAndAsPlainIdsOnlyWithinTheirKind) {
    auto id = WorldObjectId::Create("Boat", MakeGuid(5));
    auto same = WorldObjectId::Create("Boat again", MakeGuid(5));
    auto other = WorldObjectId::Create("Spot", MakeGuid(6));
    // Shares both the name and the GUID with the first id, so only its kind can tell them apart.
    auto levelObject = Brackwell::Dockmere::Level::LevelObjectPersistenceId::Create("Boat", MakeGuid(5));

    EXPECT_TRUE(*id == *same);
    EXPECT_FALSE(*id == *other);
    // Hashed containers need this: ids that are equal but hash differently would miss each other
    // in a lookup.
    EXPECT_EQ(std::hash<WorldObjectId>{}(*id), std::hash<WorldObjectId>{}(*same));

    struct Case {
        const char* Name;
        // A pointer to the common base lets the table hold null and an id of another kind, neither
        // of which the comparison of two WorldObjectIds covers.
        const Brackwell::Utils::Persistence::ScriptableId* Other;
        bool Equal;
    };
    for (const Case& c : {Case{"itself", id.get(), true}, Case{"none", nullptr, false},
                          Case{"same kind, same GUID", same.get(), true},
                          Case{"same kind, other GUID", other.get(), false},
                          Case{"other kind, same GUID", levelObject.get(), false}}) {
        EXPECT_EQ(id->Equals(c.Other), c.Equal) << c.Name;
    }
}

} // namespace

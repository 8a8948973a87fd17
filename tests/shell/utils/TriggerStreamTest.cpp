// The trigger-report streams of a component's object: each entry and exit
// mapped to the first component of the asked kind on the other collider's
// object or below it, null when it has none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "shell/utils/ObservableTriggerExtensions.hpp"

namespace Brackwell::Utils {
namespace {

using namespace Platform;

class Cargo : public ComponentBase<Cargo> {};

// One zone with a trigger box meets two bodies, one with the component on a child and one without
// it, and then the zone itself goes away.
TEST(TriggerStreamTest, EntriesAndExitsAreMappedToTheFirstComponentOfTheKind) {
    Engine engine;
    engine.RegisterScene("Main", [](Scene&) {});
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    GameObject& zone = engine.CreateObject("Zone");
    auto& box = zone.AddComponent<BoxCollider>(Vector3(2.0f));
    box.SetIsTrigger(true);
    // A handle rather than a reference, since it is used again after the zone has been destroyed.
    const Handle<Component> zoneBox(box);
    std::vector<std::string> seen;
    // Builds a callback that writes "what:object name", or "what:none" for a null component, so
    // entries and exits land in one list in the order they came.
    auto name = [&](const char* what) {
        return [&seen, what](Cargo* const& c) {
            seen.push_back(std::string(what) + ":" + (c ? c->GetGameObject().Name() : "none"));
        };
    };
    auto enters = ObservableTriggerExtensions::OnTriggerEnterAsObservable<Cargo>(zoneBox).Subscribe(name("enter"));
    auto exits = ObservableTriggerExtensions::OnTriggerExitAsObservable<Cargo>(zoneBox).Subscribe(name("exit"));

    GameObject& truck = engine.CreateObject("Truck");
    // A kinematic body takes part in trigger reports but is not moved by gravity or contacts, so
    // the overlap stays put.
    truck.AddComponent<Rigidbody>().SetIsKinematic(true);
    truck.AddComponent<SphereCollider>();
    // The collider is on the truck and the component on its child, so the entry gives "Crate" only
    // if the search goes below the collider's object.
    engine.CreateObject("Crate", &truck).AddComponent<Cargo>();
    GameObject& empty = engine.CreateObject("Empty");
    empty.GetTransform().SetPosition({0.5f, 0, 0});
    empty.AddComponent<Rigidbody>().SetIsKinematic(true);
    empty.AddComponent<SphereCollider>();
    engine.PhysicsStep();
    // Deactivating the truck reports its exit with no further physics step. Its crate is inactive
    // by then, so the exit maps to null although the entry had found it.
    truck.SetActive(false);
    EXPECT_THAT(seen, ::testing::ElementsAre("enter:Crate", "enter:none", "exit:none"))
        << "a deactivated object's children are not looked at";

    bool completed = false;
    auto ended = ObservableTriggerExtensions::OnTriggerEnterAsObservable<Cargo>(zoneBox)
                     .Subscribe([](Cargo* const&) {}, {}, [&] { completed = true; });
    Destroy(zone);
    // A step of no time is enough to carry out the destruction.
    engine.Step(0);
    EXPECT_TRUE(completed) << "the streams end with the object";
    bool emptyDone = false;
    // The handle is dead now, so the stream must complete inside Subscribe, with no step in
    // between.
    auto none = ObservableTriggerExtensions::OnTriggerEnterAsObservable<Cargo>(zoneBox)
                    .Subscribe([](Cargo* const&) {}, {}, [&] { emptyDone = true; });
    EXPECT_TRUE(emptyDone);
}

} // namespace
} // namespace Brackwell::Utils

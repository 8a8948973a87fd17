// Sliding doors and zone highlights over real trigger zones: characters (a
// kinematic body with colliders and their ids) walk in and out while the
// engine runs its frames, physics steps included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/text/Guid.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/environment/CharacterTriggerDoors.hpp"
#include "world/environment/CharacterTriggerHighlight.hpp"
#include "world/triggers/CharacterTrigger.hpp"
#include "world/triggers/TypeIdCharacterTriggerFilter.hpp"

namespace Brackwell::Dockmere::Gameplay::Env {
namespace {

using namespace Platform;
using Characters::CharacterIdsProvider;
using Characters::CharacterTypeId;
using Triggers::CharacterTrigger;

// Tests build zones, put characters in or out of them by setting positions, and step the engine so
// that physics reports the change to the doors or the highlight. With this frame length the doors'
// 0.3 s slide takes 15 frames, which the waits below are sized around.
constexpr double Dt = 0.02;

class EnvironmentZonesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }

    // The box is 2 wide and centred on its object, so a zone at z = -2 reaches from -3 to -1 and
    // one at z = 2 from 1 to 3, leaving a gap between them.
    CharacterTrigger& Zone(const std::string& name, const Vector3& at) {
        GameObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>(Vector3(2.0f)).SetIsTrigger(true);
        return o.AddComponent<CharacterTrigger>();
    }
    GameObject& Character(const std::string& name, const Vector3& at, std::shared_ptr<const CharacterTypeId> type) {
        GameObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(at);
        // Kinematic, so gravity and contacts do not move the character and it stays exactly where
        // a test puts it.
        o.AddComponent<Rigidbody>().SetIsKinematic(true);
        o.AddComponent<CapsuleCollider>(0.4f, 1.8f);
        o.AddComponent<CharacterIdsProvider>(nullptr, std::move(type));
        return o;
    }
    // Moves at once, without crossing the space between. The zones notice only when the engine
    // next steps, so a step has to follow before anything is checked.
    static void Place(GameObject& o, const Vector3& at) { o.GetTransform().SetPosition(at); }

    // A doorway at x = 0 with a zone on each side of it, 2 wide when open.
    CharacterTriggerDoors& Doors(std::vector<CharacterTrigger*> zones) {
        // The leaves are kept in the fixture for LeftX and RightX, so a second doorway in one test
        // would replace the first one's.
        GameObject& frame = engine.CreateObject("Doorway");
        left = &engine.CreateObject("Left", &frame);
        right = &engine.CreateObject("Right", &frame);
        auto& doors = frame.AddComponent<CharacterTriggerDoors>();
        std::vector<Handle<CharacterTrigger>> handles;
        for (auto* z : zones) handles.emplace_back(z);
        // The width is shared by the two leaves: 2 wide means that each slides 1, the left to x =
        // -1 and the right to x = 1.
        SetField(doors, "OpenWidth", 2.0f);
        SetField(doors, "LeftDoor", Handle<GameObject>(left));
        SetField(doors, "RightDoor", Handle<GameObject>(right));
        SetField(doors, "Triggers", handles);
        return doors;
    }
    // Measured relative to the doorway, so 0 is closed wherever the frame stands.
    float LeftX() const { return left->GetTransform().LocalPosition().x; }
    float RightX() const { return right->GetTransform().LocalPosition().x; }

    // The parsed value is dereferenced at once, so the text must be a valid Guid. Characters and
    // filters in a test share this one object as their type.
    std::shared_ptr<const CharacterTypeId> passenger =
        CharacterTypeId::Create("Passenger", *Guid::TryParse("11111111-1111-1111-1111-111111111111"));
    std::shared_ptr<const CharacterTypeId> assistant =
        CharacterTypeId::Create("Assistant", *Guid::TryParse("22222222-2222-2222-2222-222222222222"));
    Engine engine;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
};

TEST_F(EnvironmentZonesTest, DoorsStayOpenWhileACharacterIsInEitherZoneAndCloseAfterTheLastLeaves) {
    auto& outside = Zone("Outside", {0, 0, -2});
    auto& inside = Zone("Inside", {0, 0, 2});
    auto& doors = Doors({&outside, &inside});
    GameObject& a = Character("A", {0, 0, -20}, passenger);
    GameObject& b = Character("B", {0, 0, 20}, passenger);
    // Both characters start far from either zone, so these frames show that the doors do not open
    // on their own. The exact comparison with 0 holds because the leaf has not moved.
    engine.RunFrames(5, Dt);
    EXPECT_FALSE(doors.IsOpened());
    EXPECT_EQ(LeftX(), 0.0f);

    Place(a, {0, 0, -2});
    engine.Step(Dt);
    EXPECT_TRUE(doors.IsOpened());
    // Just over the 0.3 s slide, so the leaves have reached their ends.
    engine.RunFor(0.31, Dt);
    EXPECT_FLOAT_EQ(LeftX(), -1.0f);
    EXPECT_FLOAT_EQ(RightX(), 1.0f);

    // B comes in on the other side, then A walks through and away.
    Place(b, {0, 0, 2});
    engine.Step(Dt);
    // A leaves one zone and enters the other within a single step, while B holds the inner one, so
    // at no point are both zones empty.
    Place(a, {0, 0, 2});
    engine.Step(Dt);
    Place(a, {0, 0, 20});
    // Longer than a full slide, so doors that had wrongly begun to close would be seen away from
    // -1.
    engine.RunFor(0.5, Dt);
    EXPECT_TRUE(doors.IsOpened()) << "B still stands in the inner zone";
    EXPECT_FLOAT_EQ(LeftX(), -1.0f);

    Place(b, {0, 0, 20});
    engine.Step(Dt);
    EXPECT_FALSE(doors.IsOpened());
    // The slide is now at about 0.17 s of 0.3 s. The later 0.17 s takes it to about 0.34 s, past
    // its end.
    engine.RunFor(0.15, Dt);
    EXPECT_GT(LeftX(), -1.0f);
    EXPECT_LT(LeftX(), 0.0f) << "half-way through the slide";
    engine.RunFor(0.17, Dt);
    EXPECT_FLOAT_EQ(LeftX(), 0.0f) << "closed 0.3 s after the last one left";
    EXPECT_FLOAT_EQ(RightX(), 0.0f);
}

TEST_F(EnvironmentZonesTest, ASwitchDuringASlideStartsFromWhereTheDoorsAre) {
    auto& zone = Zone("Pad", {0, 0, 0});
    Doors({&zone});
    GameObject& a = Character("A", {0, 0, 0}, passenger);
    engine.Step(Dt);
    // With the step before it this is about 0.12 s into a 0.3 s slide, so the door is well away
    // from both ends.
    engine.RunFor(0.1, Dt);
    const float partway = LeftX();
    // The rest of the test means nothing unless the door is between its ends, so these two stop it
    // otherwise.
    ASSERT_LT(partway, 0.0f);
    ASSERT_GT(partway, -1.0f);

    Place(a, {0, 0, 30});
    engine.Step(Dt);
    const float afterSwitch = LeftX();
    // The margin allows for one frame of movement but not for a restart at the open end: from -0.4
    // the bound would be -0.6, and a door set back near -1 fails it.
    EXPECT_GT(afterSwitch, partway - 0.2f) << "no jump to the open end";
    EXPECT_LE(afterSwitch, 0.0f);
    // Only the closing slide moves the door now: it never heads back out.
    float previous = afterSwitch;
    // Sixteen frames are 0.32 s, enough for a whole slide. Closing moves the left leaf up towards
    // 0, so its x may not fall by more than rounding.
    for (int frame = 0; frame < 16; ++frame) {
        engine.Step(Dt);
        ASSERT_GE(LeftX(), previous - 1e-6f) << "frame " << frame;
        previous = LeftX();
    }
    EXPECT_FLOAT_EQ(LeftX(), 0.0f);
}

TEST_F(EnvironmentZonesTest, AZoneWhoseFilterRefusesATypeDoesNotOpenForIt) {
    auto& zone = Zone("StaffOnly", {0, 0, 0});
    // The list names the types that are let in, here only the assistant.
    auto& filter = zone.GetGameObject().AddComponent<Triggers::TypeIdCharacterTriggerFilter>(
        std::vector<std::shared_ptr<const CharacterTypeId>>{assistant});
    // Adding the component to the zone's object is followed by registering it with the zone, and
    // both happen before anyone enters.
    zone.AddFilterBehaviour(filter);
    auto& doors = Doors({&zone});
    GameObject& guest = Character("Guest", {0, 0, 0}, passenger);
    engine.RunFor(0.5, Dt);
    EXPECT_FALSE(doors.IsOpened());
    EXPECT_EQ(LeftX(), 0.0f);

    // The guest is moved out in the same step in which the officer appears, so the doors can only
    // be opening for the officer.
    Place(guest, {0, 0, 30});
    Character("Officer", {0, 0, 0}, assistant);
    engine.Step(Dt);
    EXPECT_TRUE(doors.IsOpened());
}

TEST_F(EnvironmentZonesTest, AHighlightShowsItsActiveLookExactlyWhileTheZoneIsOccupied) {
    auto& zone = Zone("Pad", {0, 0, 0});
    GameObject& on = engine.CreateObject("On");
    GameObject& off = engine.CreateObject("Off");
    auto& highlight = engine.CreateObject("Highlight").AddComponent<CharacterTriggerHighlight>();
    SetField(highlight, "ActiveLook", Handle<GameObject>(&on));
    SetField(highlight, "InactiveLook", Handle<GameObject>(&off));
    SetField(highlight, "Trigger", Handle<CharacterTrigger>(&zone));
    // Nobody is inside yet, and one step is enough for the highlight to put on its inactive look.
    engine.Step(Dt);
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());

    GameObject& a = Character("A", {0, 0, 0}, passenger);
    // Half a unit from the centre is still inside the zone, which reaches 1 to each side. The two
    // have different types, and this zone has no filter to tell them apart.
    GameObject& b = Character("B", {0.5f, 0, 0}, assistant);
    engine.Step(Dt);
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
    Place(a, {20, 0, 0});
    engine.Step(Dt);
    EXPECT_TRUE(on.ActiveSelf()) << "B is still there";
    // B does not walk out but is switched off where it stands, so the zone must also let go of a
    // character that becomes inactive.
    b.SetActive(false);
    engine.Step(Dt);
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());
}

} // namespace
} // namespace Brackwell::Dockmere::Gameplay::Env

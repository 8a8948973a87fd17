// The equipment point over a real trigger zone: it lets passengers through
// only while someone stands in the officer's zone, and only then rewards the
// "Give Vest" quest through the quest rewarder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/text/Guid.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/environment/EquipmentPoint.hpp"
#include "world/triggers/CharacterTrigger.hpp"

namespace Brackwell::Dockmere::Gameplay::Env {
namespace {

using namespace Platform;
using Triggers::CharacterTrigger;

// The officer is moved in or out of the zone, the engine is stepped by this frame length so that
// the trigger notices, and then the point is asked for permission. The answer is checked together
// with what the recording rewarder was asked, as permission and reward go together.
constexpr double Dt = 0.02;

// Stands in for the quest chain: the descriptions it was asked to reward.
class RecordingRewarder : public IActiveQuestRewarder {
public:
    // The description arrives as a view, so it is copied into a string that stays valid after the
    // call.
    void RewardActiveQuest(std::string_view description) override { Asked.emplace_back(description); }
    std::vector<std::string> Asked;
};

class EquipmentPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        GameObject& zoneObject = engine.CreateObject("OfficerZone");
        zoneObject.AddComponent<BoxCollider>(Vector3(2.0f)).SetIsTrigger(true);
        zone = &zoneObject.AddComponent<CharacterTrigger>();
        point = &engine.CreateObject("EquipmentPoint").AddComponent<EquipmentPoint>();
        // The point reads its permission from this zone, the one the officer is moved in and out
        // of.
        SetField(*point, "EquipAllowTrigger", Handle<CharacterTrigger>(zone));
        SetField(*point, "EquipmentId", std::shared_ptr<const EquipmentId>(vest));
        point->SetQuestRewarder(rewarder);

        officer = &engine.CreateObject("Officer");
        // Far outside the zone, which reaches only 1 unit from its centre, so each test starts
        // with nobody at the point.
        officer->GetTransform().SetPosition({0, 0, 30});
        officer->AddComponent<Rigidbody>().SetIsKinematic(true);
        officer->AddComponent<CapsuleCollider>(0.4f, 1.8f);
        officer->AddComponent<Characters::CharacterIdsProvider>();
        // Lets the engine settle with the officer away before a test asks anything.
        engine.RunFrames(3, Dt);
    }

    Engine engine;
    CharacterTrigger* zone = nullptr;
    EquipmentPoint* point = nullptr;
    GameObject* officer = nullptr;
    // Set up with the fixture's members, before SetUp runs, so the vest id and the rewarder
    // already exist when the point is given them.
    std::shared_ptr<EquipmentId> vest = EquipmentId::Create("Vest", *Guid::TryParse("33333333-3333-3333-3333-333333333333"));
    std::shared_ptr<RecordingRewarder> rewarder = std::make_shared<RecordingRewarder>();
};

TEST_F(EquipmentPointTest, AnEmptyOfficerZoneRefusesAndLeavesTheQuestAlone) {
    // Asked twice, so that a refusal is shown to stay a refusal and to reach the rewarder neither
    // time.
    EXPECT_FALSE(point->IsEquipPermitted());
    EXPECT_FALSE(point->IsEquipPermitted());
    EXPECT_TRUE(rewarder->Asked.empty()) << "the quest is not touched while nobody stands at the point";
}

TEST_F(EquipmentPointTest, WithTheOfficerInTheZoneEachCallPermitsAndRewardsGiveVest) {
    officer->GetTransform().SetPosition({0, 0, 0});
    // Moving the officer is not enough: the trigger sees the new position only during a step.
    engine.Step(Dt);
    EXPECT_TRUE(point->IsEquipPermitted());
    // Ends the test when nothing was recorded, as the next line reads the first entry.
    ASSERT_EQ(rewarder->Asked.size(), 1u) << "the first call rewards a running Give Vest quest at once";
    EXPECT_EQ(rewarder->Asked[0], "Give Vest");
    EXPECT_TRUE(point->IsEquipPermitted());
    EXPECT_EQ(rewarder->Asked.size(), 2u) << "it asks again on every call; a rewarded quest ignores it";

    officer->GetTransform().SetPosition({0, 0, 30});
    engine.Step(Dt);
    EXPECT_FALSE(point->IsEquipPermitted()) << "the officer left";
    // Still the two requests from the permitted calls: the refused one added none.
    EXPECT_EQ(rewarder->Asked.size(), 2u);
}

TEST_F(EquipmentPointTest, WithoutQuestsThePointStillAnswers) {
    GameObject& bare = engine.CreateObject("Bare");
    // A second point on the same zone, given neither a rewarder nor an equipment id. Only the zone
    // decides its answer.
    EquipmentPoint& plain = bare.AddComponent<EquipmentPoint>();
    SetField(plain, "EquipAllowTrigger", Handle<CharacterTrigger>(zone));
    officer->GetTransform().SetPosition({0, 0, 0});
    engine.Step(Dt);
    EXPECT_TRUE(plain.IsEquipPermitted()) << "the empty quest stand-in does nothing";
    // No queue was assigned to this point, and it reports that as null.
    EXPECT_EQ(plain.CharacterQueue(), nullptr);
    // A missing rewarder is fine when none was ever set, but passing null explicitly is refused
    // with an exception.
    EXPECT_THROW(plain.SetQuestRewarder(nullptr), ArgumentNull);
}

} // namespace
} // namespace Brackwell::Dockmere::Gameplay::Env

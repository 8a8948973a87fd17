// The shipped harbour's equipment point and the behaviour-tree debug view:
// the point lets passengers through only while someone stands on its
// officer mat, which lights up under the player; the scene's equipment pool
// hands out vests; and the debug panel names the tasks a character is running.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/bt/BehaviourTreeRunner.hpp"
#include "platform/bt/BtRepeat.hpp"
#include "platform/bt/BtSequence.hpp"
#include "platform/bt/BtTaskBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/services/DebugOptions.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/ai/AiActionTaskBase.hpp"
#include "world/ai/BehaviourTreeDebugOptions.hpp"
#include "world/characters/CharacterTemplatePoolBehaviour.hpp"
#include "world/environment/EquipmentPoint.hpp"
#include "world/environment/EquipmentPool.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Gameplay;
using Brackwell::Dockmere::Testing::GameDriver;

// Waits a number of ticks, then succeeds.
class WaitTicksTask : public BtTaskBase<WaitTicksTask, Ai::AiActionTaskBase> {
public:
    // A count of 3 gives Running on the first two updates and Success on the third; a count of 1
    // or less succeeds on the first update.
    explicit WaitTicksTask(int ticks) : _ticks(ticks) {}
    WaitTicksTask(const WaitTicksTask&) = default;
    // The countdown is refilled from _ticks at the start, not in the constructor, because a
    // repeated sequence starts the same task object again. Without the refill, _left would still
    // be 0 from the last round and the next update would succeed at once.
    void OnAfterStart() override { _left = _ticks; }
    // The decrement comes before the comparison, so the update that brings _left to 0 is itself
    // the one that succeeds.
    TaskStatus OnUpdate() override { return --_left > 0 ? TaskStatus::Running : TaskStatus::Success; }

private:
    int _ticks;
    int _left = 0;
};

class EquipmentPointGameTest : public ::testing::Test {
protected:
    // The scene is looked up and dereferenced right away, so gameplay has to be reached first. A
    // fatal failure here makes GoogleTest skip the test body, which is why the tests use gameplay
    // without checking it.
    void SetUp() override {
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
        gameplay = Driver.Session().Context().SceneContainer(*Driver.Engine().FindScene("Gameplay"));
    }

    GameDriver Driver;
    // Declared after Driver so that it is destroyed before it: the fixture lets go of the scene's
    // container while the driver still exists.
    std::shared_ptr<Container> gameplay;
};

TEST_F(EquipmentPointGameTest, ThePointLetsPassengersThroughWhileThePlayerStandsOnTheOfficerMat) {
    auto* point = Driver.Engine().FindFirstObjectOfType<Env::EquipmentPoint>();
    ASSERT_NE(point, nullptr) << "the harbour places an equipment point";
    ASSERT_NE(point->EquipmentId(), nullptr);
    EXPECT_FALSE(point->IsEquipPermitted()) << "nobody stands on the officer mat at the start";
    // Area A hires an officer for this mat a second after the start; the
    // player plays the officer here, so that hire is called off.
    if (GameObject* hire = Driver.Find("Level/AreaAAssistants/EquipmentOfficer")) Destroy(*hire);
    GameObject& pointObject = point->GetGameObject();
    // Both levels of the lookup may come back null. The conditional turns a missing mat into a
    // null lit, which the assertion below reports instead of the test crashing.
    GameObject* lit = pointObject.FindChild("OfficerMat") ? pointObject.FindChild("OfficerMat")->FindChild("Lit") : nullptr;
    ASSERT_NE(lit, nullptr);
    EXPECT_FALSE(lit->ActiveSelf());

    auto player = gameplay->Resolve<Player::IPlayerCharacterService>();
    // Reads the position afresh on each call, so the steering can follow the player as it moves.
    auto where = [&] { return player->Character()->GetTransform().Position(); };
    // The tutorial's hand is dismissed before any steering, and the two frames after it let the
    // game act on the press.
    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    Driver.Session().RunFrames(2);
    ASSERT_NE(pointObject.FindChild("OfficerZone"), nullptr);
    // The target is the centre of OfficerZone, a sibling of the OfficerMat whose light is checked;
    // the permission and the light are expected to change together.
    const Vector3 mat = pointObject.FindChild("OfficerZone")->GetTransform().Position();
    EXPECT_TRUE(Driver.SteerAlong({mat}, where, 0.4f, 20.0));
    // The steering ends within 0.4 of the centre; the short run gives the game time to notice who
    // stands there before the state is read.
    Driver.Session().RunFor(0.2);
    EXPECT_TRUE(point->IsEquipPermitted()) << "the player stands in the officer's zone";
    EXPECT_TRUE(lit->ActiveSelf()) << "the mat lights up under the officer";

    // Six units along negative x, reached to within 0.5, leaves the player at least about 5.5
    // units from the centre of the zone.
    const Vector3 away = mat + Vector3(-6, 0, 0);
    EXPECT_TRUE(Driver.SteerAlong({away}, where, 0.5f, 20.0));
    Driver.Session().RunFor(0.2);
    EXPECT_FALSE(point->IsEquipPermitted()) << "the officer walked off";
}

TEST_F(EquipmentPointGameTest, TheSceneEquipmentPoolHandsOutVests) {
    auto pool = gameplay->Resolve<Handle<Env::EquipmentPool>>();
    // Two things can be empty here: the resolved pointer and the scene handle it points to. Both
    // are checked before the double dereference below.
    ASSERT_TRUE(pool && *pool) << "the equipment installer binds the scene's pool";
    auto* point = Driver.Engine().FindFirstObjectOfType<Env::EquipmentPoint>();
    ASSERT_NE(point, nullptr);
    const auto& vestId = point->EquipmentId();
    // Pop(true) asks for the vest already active. The reference is still used after Push, so the
    // test relies on the pool keeping the returned object alive and merely switching it off.
    GameObject& vest = (*pool)->Get(vestId).Pop(true);
    EXPECT_TRUE(vest.ActiveSelf());
    EXPECT_NE(vest.GetComponentInChildren<ShapeRenderer>(), nullptr) << "a vest has a look of its own";
    (*pool)->Get(vestId).Push(vest);
    EXPECT_FALSE(vest.ActiveSelf());
}

TEST_F(EquipmentPointGameTest, TheDebugPanelShowsAPassengersRunningTaskPath) {
    // The debug options come from the project's container, while the pools in these tests come
    // from the gameplay scene's container.
    auto panel = Driver.Session().Context().Project().Resolve<DebugOptions>();
    const char* category = Ai::BehaviourTreeDebugOptions::CategoryName;
    // This baseline has to be read before the passenger is activated, and it holds only while no
    // other character runs a tree at the start.
    EXPECT_EQ(panel->GetText(category, "Object"), "no behaviour tree runs");

    auto pool = gameplay->Resolve<Handle<Characters::CharacterTemplatePoolBehaviour>>();
    // Takes the key of the second binding in the pool's list, so the test depends on the order of
    // the bindings; at() throws if there are fewer than two.
    auto passengerId = Driver.Find("CharacterPool")
                           ->GetComponent<Characters::CharacterTemplatePoolBehaviour>()
                           ->Bindings()
                           .at(1)
                           .Key;
    // Popped inactive so that the runner and its tree are in place before SetActive(true) brings
    // the passenger to life.
    GameObject& passenger = (*pool)->Get(passengerId).Pop(false);
    auto sequence = std::make_shared<BtSequence>();
    // The first wait is short enough to end within the test and the second far too long to, so the
    // sequence is sure to be resting in its second child at the end.
    sequence->Add(std::make_shared<WaitTicksTask>(3));
    sequence->Add(std::make_shared<WaitTicksTask>(1000));
    auto loop = std::make_shared<BtRepeat>();
    loop->SetChild(sequence);
    // The test keeps its own pointer to the tree, which lets it look at the running tasks directly
    // at the end.
    passenger.AddComponent<BehaviourTreeRunner>(loop);
    passenger.SetActive(true);
    // At one update a frame, two frames take the first wait from 3 to 1, so it is still running
    // when the panel is read.
    Driver.Session().RunFrames(2);

    const std::string object = panel->GetText(category, "Object");
    EXPECT_NE(object.find(passenger.Name()), std::string::npos) << object;
    EXPECT_EQ(panel->GetText(category, "Task path"), "BtRepeat > BtSequence > WaitTicksTask");
    // Five frames in all: the first wait succeeds on the third update, which leaves the second one
    // running.
    Driver.Session().RunFrames(3);
    // Both waits are of the same class, so the path reads the same as before. The text alone
    // cannot tell which of them runs.
    EXPECT_EQ(panel->GetText(category, "Task path"), "BtRepeat > BtSequence > WaitTicksTask")
        << "the second wait runs now";
    // This check tells the two waits apart: child 0 of the repeat is the sequence, and child 1 of
    // that is the long wait. It also shows that the runner works on this tree and not on a copy.
    EXPECT_EQ(loop->Children()[0]->Children()[1]->IsRunning(), true);
}

} // namespace

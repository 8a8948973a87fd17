// The shipped game's player: spawned on the quay at the start, standing still
// until steered, then, past the tutorial hand, walked with the joystick to a
// point 10 m away, staying on the quay.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace {

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Gameplay::Player::IPlayerCharacterService;
using Brackwell::Dockmere::Testing::GameDriver;

// The fixture boots the game, waits for gameplay and takes the player service from the Gameplay
// scene's container, and Where then reads the character's current position. The test first lets a
// second pass without input, then presses the hand and has SteerAlong follow Where towards the
// target. Where uses Player and its character unchecked; that holds because a failed ASSERT in
// SetUp keeps the test body from running.
class PlayerWalkTest : public ::testing::Test {
protected:
    GameDriver Driver;

    void SetUp() override {
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        Player = Driver.Session().Context().SceneContainer(*gameplay)->Resolve<IPlayerCharacterService>();
        ASSERT_NE(Player->Character(), nullptr) << "the player is spawned at the start";
    }
    Vector3 Where() const { return Player->Character()->GetTransform().Position(); }

    // Declared after Driver, so it is released first: members are destroyed in reverse order.
    std::shared_ptr<IPlayerCharacterService> Player;
};

TEST_F(PlayerWalkTest, AfterTheTutorialHandTheJoystickWalksThePlayerTenMetres) {
    const Vector3 start = Where();
    Driver.Session().RunFor(1.0);
    EXPECT_LT(glm::distance(Where(), start), 0.05f) << "the player stands still on the quay until steered";

    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    Driver.Session().RunFrames(2);
    // Read again after the hand is pressed, so the 10 metres are measured from where the walk
    // begins.
    const Vector3 from = Where();
    const Vector3 target = from + Vector3(0, 0, -10);
    EXPECT_TRUE(Driver.SteerAlong({target}, [this] { return Where(); }, 0.75f, 15.0));
    // Height is left out here and checked on its own below. The limit is a quarter wider than the
    // 0.75 given to SteerAlong, which leaves room for the player to move on a little after
    // arriving.
    EXPECT_LT(glm::distance(Vector3(Where().x, 0, Where().z), Vector3(target.x, 0, target.z)), 1.0f);
    EXPECT_NEAR(Where().y, 0.0f, 0.3f) << "the player walks on the quay, not through it";
}

} // namespace

// The shipped player's pile: filled to the stack-capacity upgrade's first
// value (5) the full badge shows over the top of the pile, turned as the
// game camera is turned, and it goes again when an item leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/GameCamera.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/player/IPlayerCharacterService.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace {

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Gameplay::Player::IPlayerCharacterService;
using Brackwell::Dockmere::Products::ProductPersistenceId;
using Brackwell::Dockmere::Testing::GameDriver;

// The test fills the player's pile to one below capacity, then to capacity, then pops one unit,
// and after half a second of game time at each stage checks whether the badge is active. FindNamed
// reaches the badge by a depth-first search that starts with the given object itself and returns
// the first match, or null if no name fits. While the badge is up, its position is compared with
// the top of the pile and its rotation with the camera's, before and after the joystick moves the
// player.
GameObject* FindNamed(GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (GameObject* child : root.Children()) {
        if (GameObject* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}

TEST(PlayerStackBadgeTest, AFullPileShowsItsBadgeFacingTheCameraUntilAnItemLeaves) {
    GameDriver driver;
    driver.Boot();
    ASSERT_TRUE(driver.WaitForGameplay());
    Scene* gameplay = driver.Engine().FindScene("Gameplay");
    auto player = driver.Session().Context().SceneContainer(*gameplay)->Resolve<IPlayerCharacterService>();
    ASSERT_NE(player->Character(), nullptr);
    auto& stack = player->Character()->ProductsStack();
    // The cast narrows the general id to the type the stack takes and gives null for an id of
    // another kind, which the assertion below catches.
    auto money = std::dynamic_pointer_cast<const ProductPersistenceId>(
        driver.Session().Context().Content().Ids().Find("Money"));
    ASSERT_NE(money, nullptr);
    GameObject* badge = FindNamed(player->Character()->GetGameObject(), "MaxBadge");
    ASSERT_NE(badge, nullptr) << "the player's pile carries its full badge";
    // A reference, so both angle checks read the camera's rotation as it is at that moment.
    const Transform& camera = driver.Engine().FindFirstObjectOfType<GameCamera>()->GetGameObject().GetTransform();

    const int capacity = player->Character()->GetStackCapacity();
    // With a capacity of 1 the loop below would push nothing, and one short of full would only
    // mean an empty pile.
    ASSERT_GE(capacity, 2);
    // For a capacity of 5 this pushes 4; the fifth follows once the badge has been seen hidden.
    for (int i = 0; i < capacity - 1; ++i) stack.Push({money, false});
    driver.Session().RunFor(0.5);
    EXPECT_FALSE(badge->ActiveSelf()) << "one short of full";
    stack.Push({money, false});
    driver.Session().RunFor(0.5);
    ASSERT_TRUE(badge->ActiveSelf()) << "full";
    EXPECT_LT(glm::distance(badge->GetTransform().Position(), stack.GetTopPosition()), 1e-3f) << "over the top";
    EXPECT_LT(Math::Angle(badge->GetTransform().Rotation(), camera.Rotation()), 0.1f)
        << "turned as the camera is, whichever way the player faces";

    ASSERT_TRUE(driver.PressButton("Canvas/MoveHand"));
    ASSERT_TRUE(driver.HoldJoystick({1, 0}));
    driver.Session().RunFor(0.5);
    driver.ReleaseJoystick();
    // A few frames without steering before the comparison. The badge sits below the player's
    // object, so if it merely kept its local rotation it would have turned along with the player.
    driver.Session().RunFrames(2);
    EXPECT_LT(Math::Angle(badge->GetTransform().Rotation(), camera.Rotation()), 0.1f) << "after the player turned";

    Brackwell::Dockmere::ItemsStacking::ItemPopResult popped;
    // Takes the pile from full to one below, for example from 5 to 4, which is the same state as
    // in the first check.
    ASSERT_TRUE(stack.TryPop(money, popped));
    driver.Session().RunFor(0.5);
    EXPECT_FALSE(badge->ActiveSelf()) << "one short of full again";
}

} // namespace

// The shipped harbour's environment as the game starts it: the quay's
// navigation mesh is built, so a point on the quay lies on it and a point out
// on the water does not, and the water is placed under its root and moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/navigation/NavigationWorld.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/environment/WavesView.hpp"

namespace {

using namespace Brackwell::Platform;
using Brackwell::Dockmere::WavesView;
using Brackwell::Dockmere::Testing::GameDriver;

TEST(HarbourEnvironmentTest, TheQuayIsWalkableAndTheWaterMoves) {
    GameDriver driver;
    driver.Boot();
    ASSERT_TRUE(driver.WaitForGameplay());

    NavigationWorld& navigation = driver.Engine().System<NavigationWorld>();
    ASSERT_TRUE(navigation.HasMesh()) << "the navigation service built the quay at start-up";
    EXPECT_TRUE(navigation.SamplePosition({0, 0, -20}, 0.5f).has_value()) << "the middle of the quay";
    EXPECT_FALSE(navigation.SamplePosition({0, 0, 60}, 0.5f).has_value()) << "out on the water";

    GameObject* root = driver.Find("Harbour/WaterRoot");
    ASSERT_NE(root, nullptr);
    WavesView* water = root->GetComponentInChildren<WavesView>(false);
    ASSERT_NE(water, nullptr) << "the waves service placed the water under its root";
    // Some tile of the water rises or falls over a second of game time.
    ASSERT_GT(water->TileCount(), 0u);
    std::vector<float> before;
    for (const GameObject* tile : water->GetGameObject().Children()) before.push_back(tile->GetTransform().Position().y);
    driver.Session().RunFor(1.0);
    bool moved = false;
    const std::vector<GameObject*> after = water->GetGameObject().Children();
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
        if (after[i]->GetTransform().Position().y != before[i]) moved = true;
    }
    EXPECT_TRUE(moved) << "the waves move the water's tiles";
}

} // namespace

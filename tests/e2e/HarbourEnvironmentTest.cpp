// The shipped harbour's environment as the game starts it: the quay's
// navigation mesh is built, so a point on the quay lies on it and a point out
// on the water does not, the water is placed under its root and moves, and
// the quay's sliding doors open for a character and close behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/navigation/NavigationWorld.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/text/Guid.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/characters/CharacterTypeId.hpp"
#include "world/environment/CharacterTriggerDoors.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/environment/WavesView.hpp"

namespace {

using namespace Brackwell::Platform;
using Brackwell::Dockmere::WavesView;
using Brackwell::Dockmere::Testing::GameDriver;
using Brackwell::Dockmere::Gameplay::Characters::CharacterIdsProvider;
using Brackwell::Dockmere::Gameplay::Characters::CharacterTypeId;
using Brackwell::Dockmere::Gameplay::Env::CharacterTriggerDoors;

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

// A character-like walker (kinematic body, capsule, ids) steps into the zone
// before the doors: the leaves slide apart along the doorway; once it walks
// off they slide shut again.
TEST(HarbourEnvironmentTest, TheQuayDoorsOpenForACharacterAndCloseBehindIt) {
    GameDriver driver;
    driver.Boot();
    ASSERT_TRUE(driver.WaitForGameplay());

    GameObject* doorway = driver.Find("Harbour/QuayDoors");
    ASSERT_NE(doorway, nullptr) << "the gameplay scene places the sliding doors";
    auto* doors = doorway->GetComponent<CharacterTriggerDoors>();
    ASSERT_NE(doors, nullptr);
    GameObject* left = driver.Find("Harbour/QuayDoors/LeftDoor");
    GameObject* right = driver.Find("Harbour/QuayDoors/RightDoor");
    ASSERT_TRUE(left && right);
    const Vector3 leftClosed = left->GetTransform().Position();
    const Vector3 rightClosed = right->GetTransform().Position();
    const Vector3 outside = driver.Find("Harbour/QuayDoors/Outside")->GetTransform().Position();
    // Far off on the quay, away from every zone.
    const Vector3 away = doorway->GetTransform().Position() + Vector3(0, 0, -15);

    GameObject& walker = driver.Engine().CreateObject("Walker");
    walker.GetTransform().SetPosition(away);
    walker.AddComponent<Rigidbody>().SetIsKinematic(true);
    walker.AddComponent<CapsuleCollider>(0.4f, 1.8f);
    walker.AddComponent<CharacterIdsProvider>(
        nullptr, CharacterTypeId::Create("Passenger", *Guid::TryParse("11111111-1111-1111-1111-111111111111")));
    driver.Session().RunFor(0.5);
    EXPECT_FALSE(doors->IsOpened());
    EXPECT_EQ(left->GetTransform().Position(), leftClosed);
    GameObject* lit = driver.Find("Harbour/QuayDoors/Mat/Lit", false);
    GameObject* dim = driver.Find("Harbour/QuayDoors/Mat/Dim", false);
    ASSERT_NE(lit, nullptr);
    ASSERT_NE(dim, nullptr);
    EXPECT_FALSE(lit->ActiveSelf()) << "the mat is dim while nobody stands on it";
    EXPECT_TRUE(dim->ActiveSelf());

    walker.GetTransform().SetPosition(outside + Vector3(0, 0.9f, 0));
    driver.Session().RunFor(0.5);
    EXPECT_TRUE(doors->IsOpened());
    const Vector3 leftOpen = left->GetTransform().Position();
    const Vector3 rightOpen = right->GetTransform().Position();
    // The template opens 2 wide: each leaf slides 1 aside, opposite ways.
    EXPECT_NEAR(glm::length(leftOpen - leftClosed), 1.0f, 1e-3f);
    EXPECT_NEAR(glm::length(rightOpen - rightClosed), 1.0f, 1e-3f);
    EXPECT_NEAR(glm::length(leftOpen - rightOpen), glm::length(leftClosed - rightClosed) + 2.0f, 1e-3f)
        << "the leaves part";
    EXPECT_NEAR(leftOpen.y, leftClosed.y, 1e-4f);
    EXPECT_TRUE(lit->ActiveSelf()) << "the mat lights up under the character";
    EXPECT_FALSE(dim->ActiveSelf());

    walker.GetTransform().SetPosition(away);
    driver.Session().RunFor(0.5);
    EXPECT_FALSE(doors->IsOpened());
    EXPECT_NEAR(glm::length(left->GetTransform().Position() - leftClosed), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(right->GetTransform().Position() - rightClosed), 0.0f, 1e-3f);
    EXPECT_FALSE(lit->ActiveSelf()) << "the mat goes dim again";
}

} // namespace

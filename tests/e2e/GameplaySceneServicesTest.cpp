// The shipped gameplay scene, started headless the way the game starts it:
// the camera brain drives the drawn camera from the player's view, a focus
// request through the scene's queue moves it to its target and back, the
// effects play from the scene's pools, and the product items come from the
// scene's product pools.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "foundation/camera/ICameraTargetingService.hpp"
#include "platform/cameras/CameraBrain.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/GameCamera.hpp"
#include "shell/effects/Vfx.hpp"
#include "shell/effects/VfxService.hpp"
#include "shell/pools/IKeyedObjectPoolsStorage.hpp"
#include "shell/products/ProductTemplatePoolBehaviour.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/support/GameDriver.hpp"

namespace {

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Products::ProductPersistenceIdRef;
using Brackwell::Dockmere::Testing::GameDriver;

// Both tests work on a live game: the fixture boots it, finds the gameplay scene and keeps that
// scene's container in Scope, from which the tests resolve services. The camera test advances the
// engine one Dt at a time and compares the drawn pose before, during and after a focus request.
// The pool test takes an object out, checks its parent, puts it back and checks that it went
// inactive.
constexpr double Dt = 1.0 / 30.0;

class GameplaySceneServicesTest : public ::testing::Test {
protected:
    GameDriver Driver;
    Scene* Gameplay = nullptr;
    std::shared_ptr<Container> Scope;

    void SetUp() override {
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
        Gameplay = Driver.Engine().FindScene("Gameplay");
        Scope = Driver.Session().Context().SceneContainer(*Gameplay);
        // A fatal assertion in SetUp keeps the test body from running, so the tests use Scope
        // without checking it again.
        ASSERT_NE(Scope, nullptr);
    }
    // Gives up the fixture's share of the scene container while Driver still exists.
    void TearDown() override { Scope.reset(); }

    // Throws instead of asserting because gtest's ASSERT macros need a function that returns void;
    // callers can then chain on the reference without a null check.
    GameObject& Root(const char* name) const {
        GameObject* object = Gameplay->FindRoot(name);
        if (!object) throw KeyNotFound(name);
        return *object;
    }
};

// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped: -1 passes just as 1 does. For unit quaternions the dot is the cosine of half the angle
// between them, so the 1e-4 tolerance lets through about 1.6 degrees.
void ExpectSamePlace(const Transform& actual, const Vector3& position, const Quaternion& rotation, const char* what) {
    EXPECT_NEAR(glm::distance(actual.Position(), position), 0.0f, 1e-3f) << what;
    EXPECT_NEAR(std::fabs(glm::dot(actual.Rotation(), rotation)), 1.0f, 1e-4f) << what;
}

TEST_F(GameplaySceneServicesTest, TheBrainShowsThePlayersViewAndAFocusRequestGoesToItsTargetAndBack) {
    GameObject& mainCamera = Root("Main Camera");
    auto* brain = mainCamera.GetComponent<CameraBrain>();
    ASSERT_NE(brain, nullptr);
    auto* player = Root("PlayerCamera").GetComponent<VirtualCamera>();
    ASSERT_NE(player, nullptr);
    // Copied by value before the test's first step, because the camera's transform moves later and
    // the last check needs the starting pose.
    const Vector3 home = mainCamera.GetTransform().Position();
    const Quaternion homeRotation = mainCamera.GetTransform().Rotation();

    Driver.Engine().Step(Dt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), player) << "the player's view is live";
    const GameCamera* drawn = mainCamera.GetComponent<GameCamera>();
    ASSERT_NE(drawn, nullptr);
    EXPECT_FLOAT_EQ(brain->OutputPose().Lens.FieldOfView, drawn->VerticalFovDegrees()) << "the same lens as before";
    EXPECT_FLOAT_EQ(brain->OutputPose().Lens.NearClipPlane, drawn->Near());
    EXPECT_FLOAT_EQ(brain->OutputPose().Lens.FarClipPlane, drawn->Far());
    ExpectSamePlace(mainCamera.GetTransform(), home, homeRotation, "the brain keeps the view the scene was drawn from");

    auto focus = Scope->Resolve<Brackwell::Cameras::ICameraTargetingService>();
    EXPECT_EQ(focus, Scope->Resolve<Brackwell::Cameras::ICameraTargetingService>()) << "one queue for the scene";
    GameObject* piers = Root("Harbour").FindChild("Piers");
    // A missing Piers leaves farPier null, so the assertion below reports it instead of the lookup
    // crashing.
    GameObject* farPier = piers ? piers->FindChild("FarPier") : nullptr;
    ASSERT_NE(farPier, nullptr);
    auto handle = focus->Enqueue(farPier->GetTransform());
    // No step runs after Enqueue, so with nothing queued ahead the request must start within the
    // call itself.
    EXPECT_TRUE(handle->IsProcessingStarted());
    // Stops early once focused; otherwise 120 steps of 1/30 s give the blend 4 s of game time.
    for (int i = 0; i < 120 && !handle->IsFocused(); ++i) Driver.Engine().Step(Dt);
    ASSERT_TRUE(handle->IsFocused()) << "the blend to the far pier ends";
    EXPECT_NE(brain->ActiveVirtualCamera(), player);
    // The offset is added along the world axes and the pier's own rotation plays no part: a pier
    // at (5, 0, 40) would be seen from (5, 12, 24), still with the player's rotation.
    ExpectSamePlace(mainCamera.GetTransform(), farPier->GetTransform().Position() + Vector3(0, 12, -16), homeRotation,
                    "the drawn camera shows the pier from the player's offset");

    handle->Finish();
    // Two waits, because the player's camera can already be the active one while the drawn pose is
    // still blending towards it; comparing poses after the first loop alone could catch the camera
    // on its way.
    for (int i = 0; i < 120 && brain->ActiveVirtualCamera() != player; ++i) Driver.Engine().Step(Dt);
    for (int i = 0; i < 120 && brain->IsBlending(); ++i) Driver.Engine().Step(Dt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), player);
    ExpectSamePlace(mainCamera.GetTransform(), home, homeRotation, "back at the player's view");
}

TEST_F(GameplaySceneServicesTest, TheEffectsAndTheProductItemsComeFromTheScenesPools) {
    auto effects = Scope->Resolve<Brackwell::Brinewisp::Vfx::VfxService>();
    ASSERT_NE(effects->Playlist(), nullptr);
    GameObject& puff = effects->Play(effects->Playlist()->UpgradeBoatPuff, {1, 0, 2}, Math::Identity);
    EXPECT_EQ(puff.Parent(), &Root("Effects")) << "the instance is the scene pool's";
    ASSERT_NE(puff.GetComponent<Brackwell::Brinewisp::Vfx::Vfx>(), nullptr);
    // Stop takes the effect as well as the instance. The object outlives the call, so puff can
    // still be read below.
    effects->Stop(effects->Playlist()->UpgradeBoatPuff, puff);
    EXPECT_FALSE(puff.ActiveSelf()) << "back in the pool";

    auto pools = Scope->Resolve<Brackwell::Utils::Pools::IKeyedObjectPoolsStorage<ProductPersistenceIdRef>>();
    // The cast gives null both for an unknown name and for an id of another kind, and the
    // assertion below catches either.
    auto money = std::dynamic_pointer_cast<const Brackwell::Dockmere::Products::ProductPersistenceId>(
        Driver.Session().Context().Content().Ids().Find("Money"));
    ASSERT_NE(money, nullptr);
    GameObject& item = pools->Get(money).Pop(true);
    EXPECT_EQ(item.Parent(), &Root("ProductPool"));
    EXPECT_TRUE(item.ActiveSelf());
    pools->Get(money).Push(item);
    EXPECT_FALSE(item.ActiveSelf());
    // Addresses are compared, so an equal but different item would fail.
    EXPECT_EQ(&pools->Get(money).Pop(false), &item) << "the pushed item is reused";
}

} // namespace

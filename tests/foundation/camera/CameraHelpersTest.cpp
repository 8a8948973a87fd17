#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/FieldAssigner.hpp"
#include "foundation/camera/AudioListenerPositioner.hpp"
#include "foundation/camera/CameraShakeService.hpp"
#include "platform/cameras/CameraBrain.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/Engine.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Cameras;

namespace {

class CameraHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }
    Engine engine;
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

} // namespace

TEST_F(CameraHelpersTest, ListenerSitsWhereTheCameraViewMeetsTheGround) {
    struct Case {
        const char* Name;
        Vector3 Position;
        Vector3 Euler;
        float Fallback;
        Vector3 Expected;
    };
    const float s = std::sqrt(2.0f);
    const Case cases[] = {
        {"tilted 45 degrees down", {0.0f, 10.0f, 0.0f}, {45.0f, 0.0f, 0.0f}, 3.0f, {0.0f, 0.0f, 10.0f}},
        {"tilted and turned", {5.0f, 10.0f, 5.0f}, {45.0f, 90.0f, 0.0f}, 3.0f, {15.0f, 0.0f, 5.0f}},
        {"straight down", {2.0f, 8.0f, 2.0f}, {90.0f, 0.0f, 0.0f}, 3.0f, {2.0f, 0.0f, 2.0f}},
        {"level view misses: fallback distance", {0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 3.0f, {0.0f, 10.0f, 3.0f}},
        {"looking up misses", {0.0f, 10.0f, 0.0f}, {-45.0f, 0.0f, 0.0f}, 2.0f * s, {0.0f, 12.0f, 2.0f}},
        {"below ground looking down misses: no fallback stays at the camera", {0.0f, -1.0f, 0.0f},
         {45.0f, 0.0f, 0.0f}, 0.0f, {0.0f, -1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        GameObject& camera = engine.CreateObject("Camera");
        camera.GetTransform().SetPosition(c.Position);
        camera.GetTransform().SetEulerAngles(c.Euler);
        auto listener = std::make_shared<AudioListener>();
        auto& positioner = engine.CreateObject("Listener").AddComponent<AudioListenerPositioner>();
        SetField(positioner, "Camera", Handle<GameObject>(camera));
        SetField(positioner, "FallbackDistance", c.Fallback);
        SetField(positioner, "Listener", listener);
        engine.Step(1.0 / 30);
        ExpectNear(listener->Position(), c.Expected);
        ExpectNear(positioner.ListenerPosition(), c.Expected);
        engine.Destroy(camera);
        engine.Destroy(positioner.GetGameObject());
        engine.Step(1.0 / 30);
    }
}

TEST_F(CameraHelpersTest, ListenerFollowsThePoseTheBrainWroteInTheSameFrame) {
    GameObject& gameCamera = engine.CreateObject("GameCamera");
    auto& brain = gameCamera.AddComponent<CameraBrain>();
    auto& positioner = engine.CreateObject("Listener").AddComponent<AudioListenerPositioner>();
    SetField(positioner, "Camera", Handle<GameObject>(gameCamera));
    GameObject& rig = engine.CreateObject("Rig");
    rig.GetTransform().SetPosition({0.0f, 20.0f, -20.0f});
    rig.GetTransform().SetEulerAngles({45.0f, 0.0f, 0.0f});
    rig.AddComponent<VirtualCamera>();
    engine.Step(1.0 / 30);
    ExpectNear(brain.OutputPose().Position, {0.0f, 20.0f, -20.0f});
    ExpectNear(positioner.ListenerPosition(), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(positioner.Listener(), nullptr) << "without a listener the position is still kept";
}

TEST_F(CameraHelpersTest, ShakesFireTheirOwnImpulseSource) {
    GameObject& object = engine.CreateObject("Shakes");
    auto& chop = object.AddComponent<CameraImpulseSource>();
    auto& explosion = object.AddComponent<CameraImpulseSource>();
    auto& shakes = object.AddComponent<CameraShakeService>();
    SetField(shakes, "ChopImpulseSource", Handle<CameraImpulseSource>(chop));
    SetField(shakes, "ExplosionImpulseSource", Handle<CameraImpulseSource>(explosion));
    shakes.ShakeOnChop();
    shakes.ShakeOnExplosion();
    shakes.ShakeOnExplosion();
    EXPECT_EQ(chop.Impulses().size(), 1u);
    EXPECT_EQ(explosion.Impulses().size(), 2u);
    SetField(shakes, "ChopImpulseSource", Handle<CameraImpulseSource>());
    shakes.ShakeOnChop();
    EXPECT_EQ(chop.Impulses().size(), 1u) << "a missing source shakes nothing";
}

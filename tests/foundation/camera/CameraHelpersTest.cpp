/*
 * Checks the small camera helpers against positions worked out by hand: where the audio listener
 * is placed, which impulse source a shake fires, whether a world point is in view and where it
 * falls on a canvas. The listener and shake tests wire up components by field name on a live
 * engine, and the listener tests then step it. The visibility and canvas tests call plain
 * functions on a view description and need no frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/FieldAssigner.hpp"
#include "foundation/camera/AudioListenerPositioner.hpp"
#include "foundation/camera/CameraExtension.hpp"
#include "foundation/camera/CameraShakeService.hpp"
#include "platform/cameras/CameraBrain.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/RenderView.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Cameras;

namespace {

// Loads an empty startup scene so that the tests have somewhere to create objects. The assertion
// is fatal, and a fatal failure in SetUp keeps the test body from running.
class CameraHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }
    Engine engine;
};

// The tolerance absorbs the float rounding of the rotation maths. A failure is reported at these
// lines and not at the caller, so callers that loop over cases add a trace with the case name.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

} // namespace

// The ground is the plane y = 0, and a positive pitch looks down. From height 10 at 45 degrees the
// view drops 10 while going 10 forward, so it lands at z = 10; with a yaw of 90 degrees the same
// 10 goes along x, from 5 to 15. When the view does not meet the ground, the listener goes the
// fallback distance along the view direction.
TEST_F(CameraHelpersTest, ListenerSitsWhereTheCameraViewMeetsTheGround) {
    struct Case {
        const char* Name;
        Vector3 Position;
        Vector3 Euler;
        float Fallback;
        Vector3 Expected;
    };
    // At 45 degrees a fallback of 2 * sqrt(2) splits into 2 up and 2 forward, so the case that
    // looks up ends at (0, 12, 2).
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
        // The names must match the component's fields. They are set before the step because that
        // frame computes the position.
        SetField(positioner, "Camera", Handle<GameObject>(camera));
        SetField(positioner, "FallbackDistance", c.Fallback);
        SetField(positioner, "Listener", listener);
        engine.Step(1.0 / 30);
        ExpectNear(listener->Position(), c.Expected);
        ExpectNear(positioner.ListenerPosition(), c.Expected);
        // Removes the pair and runs a frame, so that the next case works with its own camera and
        // listener.
        engine.Destroy(camera);
        engine.Destroy(positioner.GetGameObject());
        engine.Step(1.0 / 30);
    }
}

// One step is all that runs, so the positioner has to read the camera after the brain has written
// it. The rig is 20 up and 20 back at 45 degrees down, which puts the ground point at the origin.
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
    // Both sources have the same type and sit on the same object, so only the fields assigned
    // below tell them apart.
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
    // An empty handle replaces the chop source; the count must stay at 1 and nothing may throw.
    SetField(shakes, "ChopImpulseSource", Handle<CameraImpulseSource>());
    shakes.ShakeOnChop();
    EXPECT_EQ(chop.Impulses().size(), 1u) << "a missing source shakes nothing";
}

// A point counts as visible when its viewport x and y lie within 0 to 1, edges included, and its
// depth is above zero. The point at the camera has depth 0 and is therefore not visible.
TEST_F(CameraHelpersTest, AWorldPointIsVisibleInsideTheViewAndInFrontOfTheCamera) {
    RenderView ahead;
    ahead.VerticalFovDegrees = 90.0f; // at distance 10 the view spans -10..10 up and (times aspect) across
    RenderView turned = ahead;
    turned.Position = {0.0f, 5.0f, 0.0f};
    turned.Rotation = Math::Euler(0.0f, 180.0f, 0.0f); // looking along -Z
    struct Case {
        const char* Name;
        const RenderView* Camera;
        float Aspect;
        Vector3 Point;
        bool Visible;
    };
    const Case cases[] = {
        {"straight ahead", &ahead, 1.0f, {0, 0, 10}, true},
        {"on the right edge", &ahead, 1.0f, {10, 0, 10}, true},
        {"just past the right edge", &ahead, 1.0f, {10.1f, 0, 10}, false},
        {"inside a wide view only", &ahead, 2.0f, {15, 0, 10}, true},
        {"above the top edge", &ahead, 2.0f, {0, 10.1f, 10}, false},
        {"behind, though on the axis", &ahead, 1.0f, {0, 0, -10}, false},
        {"at the camera", &ahead, 1.0f, {0, 0, 0}, false},
        {"ahead of a turned camera", &turned, 1.0f, {0, 5, -10}, true},
        {"behind a turned camera", &turned, 1.0f, {0, 5, 10}, false},
    };
    // At depth 10 and aspect 1 the half width is 10, so x = 10 lands on the edge at 1.0 and x =
    // 10.1 at 1.005, outside. Aspect 2 doubles the half width to 20, which brings x = 15 in at
    // 0.875, but leaves the height as it was.
    for (const Case& c : cases) {
        EXPECT_EQ(CameraExtension::IsWorldPointVisible(*c.Camera, c.Aspect, c.Point), c.Visible) << c.Name;
    }
    // The viewport runs from 0 to 1 with its origin at the bottom left, so 5 of 10 to the right
    // gives 0.5 + 0.25, and 5 down gives 0.5 - 0.25. The z value is the depth.
    const Vector3 viewport = CameraExtension::WorldToViewportPoint(ahead, 1.0f, {5, -5, 10});
    ExpectNear(viewport, {0.75f, 0.25f, 10.0f});
}

TEST_F(CameraHelpersTest, AWorldPointLandsOnTheCanvasWhereTheCameraShowsIt) {
    GameObject& canvasObject = engine.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    // The screen size supplies the aspect, 1000 / 500 = 2. It is set before the rectangle is read,
    // since the expected points come from that rectangle.
    canvas.SetScreenSize({1000.0f, 500.0f});
    const RectTransform& rect = *canvasObject.GetComponent<RectTransform>();
    const UiRect local = rect.LocalRect();
    RenderView camera;
    camera.VerticalFovDegrees = 90.0f;

    // The camera keeps its default pose, at the origin looking along +Z, so this point is on its
    // axis and must land in the middle. The results are compared with the canvas rectangle itself,
    // so no assumption about its origin is needed.
    auto centre = CameraExtension::WorldToUiSpace(camera, rect, {0, 0, 10});
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, local.Center().x, 1e-2f);
    EXPECT_NEAR(centre->y, local.Center().y, 1e-2f);
    // Aspect 2: at distance 10 the view's right edge is at x = 20, its top at y = 10.
    auto corner = CameraExtension::WorldToUiSpace(camera, rect, {20, 10, 10});
    ASSERT_TRUE(corner.has_value());
    EXPECT_NEAR(corner->x, local.Max.x, 1e-2f);
    EXPECT_NEAR(corner->y, local.Max.y, 1e-2f);
    EXPECT_FALSE(CameraExtension::WorldToUiSpace(camera, rect, {0, 0, -10}).has_value())
        << "a point behind the camera has no place on the screen";
}

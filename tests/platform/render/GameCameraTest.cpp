// The game camera as pointers see the world through it: screen points become
// rays through the drawn perspective and world points land back on the
// screen, for the screen size it is given; the main camera is the one the
// world is drawn from.
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneOperation.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/GameCamera.hpp"

namespace {

using namespace Brackwell::Platform;

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A 90 degree lens on a screen twice as wide as high: the edges of the
// picture are at 45 degrees up and down and at atan(2) left and right.
RenderView Wide(const Vector3& position, const Quaternion& rotation) {
    return RenderView{position, rotation, 90.0f, 0.5f, 100.0f};
}
const Vector2 Screen{200.0f, 100.0f};

TEST(GameCameraRays, EachScreenPointLooksThroughItsPlaceInThePicture) {
    struct Case {
        const char* Name;
        Quaternion Rotation;
        Vector2 Point;
        Vector3 Direction; // in world space, not normalised
    };
    const Quaternion ahead = Math::Identity;
    const Quaternion right = Math::Euler(0.0f, 90.0f, 0.0f); // looking along +X
    const Quaternion down = Math::Euler(90.0f, 0.0f, 0.0f);  // looking along -Y
    const Case cases[] = {
        {"centre", ahead, {100, 50}, {0, 0, 1}},
        {"bottom left", ahead, {0, 0}, {-2, -1, 1}},
        {"top right", ahead, {200, 100}, {2, 1, 1}},
        {"top left", ahead, {0, 100}, {-2, 1, 1}},
        {"right edge, middle", ahead, {200, 50}, {2, 0, 1}},
        {"turned right: centre", right, {100, 50}, {1, 0, 0}},
        {"turned right: top left", right, {0, 100}, {1, 1, 2}},
        {"looking down: centre", down, {100, 50}, {0, -1, 0}},
        {"looking down: top of the screen is ahead", down, {100, 100}, {0, -1, 1}},
    };
    const Vector3 position(3, 4, 5);
    for (const Case& c : cases) {
        const CameraRay ray = GameCamera::ScreenPointToRay(Wide(position, c.Rotation), Screen, c.Point);
        const Vector3 expected = glm::normalize(c.Direction);
        ExpectNear(glm::normalize(ray.Direction), expected, c.Name);
        // The ray starts on the near plane, half a unit ahead along the view axis.
        const Vector3 forward = c.Rotation * Math::Forward;
        EXPECT_NEAR(glm::dot(ray.Origin - position, forward), 0.5f, 1e-4f) << c.Name;
        ExpectNear(glm::normalize(ray.Origin - position), expected, std::string(c.Name) + ": origin on the ray");
    }
}

TEST(GameCameraRays, AWorldPointLandsWhereItsRayCameFromAndNothingBehindLands) {
    const RenderView view = Wide({1, 2, -10}, Math::Euler(20.0f, -30.0f, 0.0f));
    for (const Vector2 point : {Vector2(100, 50), Vector2(10, 90), Vector2(190, 5), Vector2(0, 0)}) {
        const CameraRay ray = GameCamera::ScreenPointToRay(view, Screen, point);
        const std::optional<Vector2> back = GameCamera::WorldToScreenPoint(view, Screen, ray.Origin + ray.Direction * 7.0f);
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->x, point.x, 1e-2f);
        EXPECT_NEAR(back->y, point.y, 1e-2f);
    }
    const Vector3 behind = view.Position - view.Rotation * Math::Forward * 3.0f;
    EXPECT_FALSE(GameCamera::WorldToScreenPoint(view, Screen, behind));
    EXPECT_FALSE(GameCamera::WorldToScreenPoint(view, Screen, view.Position)) << "the camera's own place";
}

class GameCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }
    Engine engine;
};

TEST_F(GameCameraTest, TheComponentCastsThroughItsObjectsPoseLensAndScreen) {
    auto& object = engine.CreateObject("Camera");
    object.GetTransform().SetPosition({0, 10, 0});
    object.GetTransform().SetRotation(Math::Euler(90.0f, 0.0f, 0.0f));
    auto& camera = object.AddComponent<GameCamera>();
    camera.SetVerticalFovDegrees(90.0f);
    EXPECT_EQ(camera.ScreenSize(), Vector2(1080, 1920)) << "the portrait screen the canvases start with";
    camera.SetScreenSize(Screen);

    const IEventCamera& events = camera;
    const CameraRay ray = events.ScreenPointToRay({200, 100});
    ExpectNear(glm::normalize(ray.Direction), glm::normalize(Vector3(2, -1, 1)), "top right, looking down");
    const std::optional<Vector2> ground = camera.WorldToScreenPoint({0, 0, 0});
    ASSERT_TRUE(ground);
    EXPECT_NEAR(ground->x, 100.0f, 1e-3f);
    EXPECT_NEAR(ground->y, 50.0f, 1e-3f);

    for (const Vector2 bad : {Vector2(0, 100), Vector2(200, -1), Vector2(NAN, 100)}) {
        EXPECT_THROW(camera.SetScreenSize(bad), ArgumentOutOfRange);
    }
    EXPECT_EQ(camera.ScreenSize(), Screen);
}

TEST_F(GameCameraTest, TheMainCameraIsTheFirstEnabledOneOfTheScenesThenOfTheKeptObjects) {
    EXPECT_EQ(GameCamera::Main(engine), nullptr);
    auto& kept = engine.CreateKeptObject("Kept").AddComponent<GameCamera>();
    EXPECT_EQ(GameCamera::Main(engine), &kept);
    auto& off = engine.CreateObject("Off").AddComponent<GameCamera>();
    off.SetEnabled(false);
    auto& hidden = engine.CreateObject("Hidden");
    hidden.AddComponent<GameCamera>();
    hidden.SetActive(false);
    auto& scene = engine.CreateObject("Scene").AddComponent<GameCamera>();
    EXPECT_EQ(GameCamera::Main(engine), &scene) << "a scene's camera before the kept one, past the disabled ones";
    // Enabling and disabling change no structure; each answer still follows them.
    off.SetEnabled(true);
    EXPECT_EQ(GameCamera::Main(engine), &off);
    off.SetEnabled(false);
    scene.SetEnabled(false);
    EXPECT_EQ(GameCamera::Main(engine), &kept);
}

} // namespace

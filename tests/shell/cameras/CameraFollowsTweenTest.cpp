// The camera brain places its camera after the frame's tweens: a camera
// following a target that a tween moves shows where the target is in that
// same frame, not where it was the frame before.
#include <gtest/gtest.h>

#include "platform/cameras/CameraBrain.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneOperation.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Tweens.hpp"

namespace {

using namespace Brackwell::Platform;

TEST(CameraFollowsTween, TheCameraSeesTheTweenedTargetOfTheSameFrame) {
    Engine engine;
    engine.RegisterScene("Main", [](Scene&) {});
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    auto& brain = engine.CreateObject("GameCamera").AddComponent<CameraBrain>();
    GameObject& target = engine.CreateObject("Target");
    auto& camera = engine.CreateObject("Follow").AddComponent<VirtualCamera>();
    camera.SetPriority(10);
    camera.SetBody(Transposer{{0.0f, 5.0f, 0.0f}});
    camera.SetFollow(&target.GetTransform());

    auto tween = Tweens::Move(target.GetTransform(), {8.0f, 0.0f, 0.0f}, 1.0f);
    tween->SetEase(Ease::Linear);
    for (int frame = 1; frame <= 4; ++frame) {
        engine.Step(0.25);
        const float x = target.GetTransform().Position().x;
        EXPECT_FLOAT_EQ(x, 2.0f * static_cast<float>(frame)) << "frame " << frame;
        EXPECT_FLOAT_EQ(brain.OutputPose().Position.x, x) << "frame " << frame << ": the camera lags the target";
        EXPECT_FLOAT_EQ(brain.OutputPose().Position.y, 5.0f);
    }
}

} // namespace

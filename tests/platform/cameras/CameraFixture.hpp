// A loaded scene with a camera brain on its own object and helpers to add
// virtual cameras. Frames step 1/32 s so blend times add up exactly.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/cameras/CameraBrain.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace Brackwell::Platform::Testing {

class CameraFixture : public ::testing::Test {
protected:
    static constexpr double Dt = 1.0 / 32;

    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        brainObject = &engine.CreateObject("GameCamera");
        brain = &brainObject->AddComponent<CameraBrain>();
        brain->SetDefaultBlend({CameraBlendStyle::Linear, 0.25f, {}});
    }
    void TearDown() override { EXPECT_EQ(logs.Count(LogLevel::Error), 0) << "unexpected errors were logged"; }

    VirtualCamera& AddCamera(const std::string& name, int priority, Vector3 position = Vector3{0.0f},
                             bool active = true) {
        GameObject& object = engine.CreateObject(name);
        if (!active) object.SetActive(false);
        object.GetTransform().SetPosition(position);
        auto& camera = object.AddComponent<VirtualCamera>();
        camera.SetPriority(priority);
        return camera;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(Dt);
    }
    // Steps until the brain stops blending; fails the test past a bound.
    int FramesUntilBlendEnds(int bound = 200) {
        int n = 0;
        while (brain->IsBlending()) {
            if (++n > bound) {
                ADD_FAILURE() << "the blend never ended";
                break;
            }
            engine.Step(Dt);
        }
        return n;
    }

    LogCapture logs;
    Engine engine;
    GameObject* brainObject = nullptr;
    CameraBrain* brain = nullptr;
};

} // namespace Brackwell::Platform::Testing

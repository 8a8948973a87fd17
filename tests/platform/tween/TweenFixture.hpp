// An engine with one empty scene, stepped at 1/32 s so tween times are exact
// in binary.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "platform/tween/Tweens.hpp"

namespace Brackwell::Platform::Testing {

class TweenTest : public ::testing::Test {
protected:
    static constexpr double Dt = 1.0 / 32;

    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }

    GameObject& Spawn(const std::string& name) { return engine.CreateObject(name); }
    void Frames(int n) { engine.RunFrames(n, Dt); }
    TweenRunner& Runner() { return engine.System<TweenRunner>(); }

    Engine engine;
};

} // namespace Brackwell::Platform::Testing

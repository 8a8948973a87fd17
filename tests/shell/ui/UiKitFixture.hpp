// Test helpers for the UI kit: an engine with one loaded scene stepped at
// 1/32 s (exact in binary, so frame counts pin durations without rounding).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

namespace Brackwell::Dockmere::Ui::Testing {

using namespace Brackwell::Platform;

class UiKitTest : public ::testing::Test {
protected:
    static constexpr double Dt = 1.0 / 32;

    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }

    GameObject& Object(const std::string& name, GameObject* parent = nullptr) {
        return engine.CreateObject(name, parent);
    }
    void Frames(int n) { engine.RunFrames(n, Dt); }
    void Frame() { Frames(1); }

    Engine engine;
};

} // namespace Brackwell::Dockmere::Ui::Testing

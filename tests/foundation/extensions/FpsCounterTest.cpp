/*
 * Steps an engine by chosen frame lengths and reads the text that the counter writes to the Text
 * on its object.
 */
#include <gtest/gtest.h>

#include "foundation/extensions/FpsCounter.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Text.hpp"

using namespace Brackwell::Platform;
using Brackwell::Utils::FpsCounter;

TEST(FpsCounter, ShowsTheRateOfTheLastFrameAtEachRefreshAndSkipsZeroLengthFrames) {
    Engine engine;
    engine.RegisterScene("Test", [](Scene&) {});
    engine.LoadStartupScene();
    auto& object = engine.ActiveScene()->CreateObject("Fps");
    auto& text = object.AddComponent<Text>();
    auto& counter = object.AddComponent<FpsCounter>();
    // Zero refreshes on each frame of nonzero length.
    counter.HudRefreshRate = 0;
    text.SetText("-");
    engine.Step(0.0);
    EXPECT_EQ(text.GetText(), "-") << "a zero-length frame must not divide by zero";
    engine.Step(1.0 / 32);
    EXPECT_EQ(text.GetText(), "32");
    counter.HudRefreshRate = 1.0f;
    // This frame alone would read 16, but 1/16 s is short of the one second interval.
    engine.Step(1.0 / 16);
    EXPECT_EQ(text.GetText(), "32") << "not refreshed before a second of real time";
}

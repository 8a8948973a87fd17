// The animator-driven toast: hidden until shown, hidden again with one shown
// notice when its show animation ends, and ready to show again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/FieldAssigner.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/core/Engine.hpp"
#include "shell/ui/ToastAnimation.hpp"

namespace Brackwell::Dockmere::Ui::Testing {
namespace {

using namespace Brackwell::Platform;

constexpr const char* ToastController = R"({
  "Parameters": [{"Name": "Show", "Type": "Trigger"}],
  "States": [{"Name": "Idle", "Length": 1, "Loop": true},
             {"Name": "Showing", "Length": 0.5, "Events": [{"Time": 0.5, "Receiver": "Animator_Internal_OnShown"}]}],
  "Transitions": [{"To": "Showing", "Conditions": [{"Parameter": "Show", "Mode": "Trigger"}]}],
  "DefaultState": "Idle"
})";

TEST(ToastAnimationTest, ShowsUntilTheAnimationEndsThenHidesAndTellsOnce) {
    Engine engine;
    engine.RegisterScene("Main", [](Scene&) {});
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    auto& object = engine.CreateObject("Toast");
    auto& animator = object.AddComponent<Animator>(
        std::make_shared<AnimatorController>(AnimatorController::FromJson(nlohmann::json::parse(ToastController))));
    auto& toast = object.AddComponent<ToastAnimation>();
    SetField(toast, "Animator", Handle<Animator>(&animator));
    // Adding the component is enough to hide the object; no frame has run yet.
    EXPECT_FALSE(object.ActiveSelf()) << "a toast starts hidden";

    int shown = 0;
    auto subscription = toast.OnShownAsObservable().Subscribe([&](const Unit&) { ++shown; });
    // The second round shows that the toast can be used again. The count must be round - 1 before
    // the end event and round after it, so both a lost and a repeated notice would be caught.
    for (int round = 1; round <= 2; ++round) {
        toast.Show();
        EXPECT_TRUE(object.ActiveSelf()) << "round " << round;
        // Three steps reach 0.3 s, short of the event at 0.5 s. The five steps further down bring
        // the total to 0.8 s, safely past it.
        for (int i = 0; i < 3; ++i) engine.Step(0.1);
        EXPECT_TRUE(object.ActiveSelf()) << "round " << round << ": still showing before the end event";
        EXPECT_EQ(shown, round - 1);
        for (int i = 0; i < 5; ++i) engine.Step(0.1);
        EXPECT_FALSE(object.ActiveSelf()) << "round " << round;
        EXPECT_EQ(shown, round);
    }
}

} // namespace
} // namespace Brackwell::Dockmere::Ui::Testing

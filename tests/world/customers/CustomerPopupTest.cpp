// The bubble over a passenger: the timed show-and-hide loop and what stops
// it, the icon and progress looks, and the serving states' binding to a
// task's progress (the first change shows the bar, later ones refill it).
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/WorldLabel.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/text/Guid.hpp"
#include "world/customers/CustomerPopup.hpp"
#include "world/customers/ProgressPopupBinding.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using Gameplay::Characters::CustomerPopup;

// Time moves only when a test steps the engine by this frame length, so each show, hide and
// cooldown below is reached by counting frames rather than by waiting. The tests call the popup
// directly or change a progress value bound to it, then read the state of the bubble, icon and
// fill objects.
constexpr double Dt = 1.0 / 30;

class CustomerPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        GameObject& object = engine.CreateObject("Popup");
        bubble = &engine.CreateObject("Bubble", &object);
        GameObject& iconObject = engine.CreateObject("Icon", bubble);
        icon = &iconObject.AddComponent<WorldLabel>();
        progress = &engine.CreateObject("Progress", bubble);
        fill = &engine.CreateObject("Fill", progress);
        popup = &object.AddComponent<CustomerPopup>();
        // The component sits on the bubble's parent, so the bubble can be switched off while the
        // object that runs the popup stays active.
        SetField(*popup, "Root", Handle<GameObject>(bubble));
        SetField(*popup, "Icon", Handle<WorldLabel>(icon));
        SetField(*popup, "ProgressRoot", Handle<GameObject>(progress));
        SetField(*popup, "ProgressFill", Handle<GameObject>(fill));
        // Comes after the four fields are set, and gives each test a hidden bubble to start from.
        popup->Hide();
    }
    void RunFor(double seconds) {
        // Adding up 1/30 is inexact, so the small slack keeps a sum that lands just under the
        // target from costing an extra frame: 1.1 s is 33 steps.
        for (double t = 0; t < seconds - 1e-9; t += Dt) engine.Step(Dt);
    }

    Engine engine;
    GameObject* bubble = nullptr;
    WorldLabel* icon = nullptr;
    GameObject* progress = nullptr;
    GameObject* fill = nullptr;
    CustomerPopup* popup = nullptr;
};

TEST_F(CustomerPopupTest, TheLoopShowsAndHidesInTurnUntilAShowOrHideStopsIt) {
    popup->SetAirplaneIcon();
    // Shown from 0 to 1.0 s, hidden until 1.5 s, then shown again. The checks fall inside those
    // spans, at 1.1 s and 1.6 s, and not on their edges.
    popup->Show(1.0f, 0.5f);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(bubble->ActiveSelf());
    EXPECT_TRUE(icon->GetGameObject().ActiveSelf());
    EXPECT_EQ(icon->Text(), "Plane");
    RunFor(1.1);
    EXPECT_FALSE(popup->IsShown()) << "hidden after its duration";
    RunFor(0.5);
    EXPECT_TRUE(popup->IsShown()) << "shown again after the cooldown";

    popup->Show();
    RunFor(3.0);
    EXPECT_TRUE(popup->IsShown()) << "a plain show stops the loop and stays";
    // With a duration but no cooldown there is no second round, so the bubble is still hidden 2.6
    // s after this call.
    popup->Show(0.5f);
    RunFor(0.6);
    EXPECT_FALSE(popup->IsShown()) << "a timed show hides once";
    RunFor(2.0);
    EXPECT_FALSE(popup->IsShown());

    popup->Show(1.0f, 0.5f);
    popup->Hide();
    RunFor(3.0);
    EXPECT_FALSE(popup->IsShown()) << "a hide stops the loop";
}

TEST_F(CustomerPopupTest, AServingStateShowsTheBarAtTheFirstChangeRefillsItAndHidesOnLeaving) {
    // Declared before the binding so that it outlives it, as locals are destroyed in reverse
    // order.
    ReactiveProperty<float> serviceProgress(0.0f);
    Gameplay::Characters::ProgressPopupBinding binding;
    popup->SetAirplaneIcon();
    binding.Bind(*popup, serviceProgress.AsReadOnly());
    EXPECT_FALSE(popup->IsShown()) << "the current value shows nothing";

    serviceProgress.SetValue(0.25f);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(progress->ActiveSelf());
    EXPECT_FALSE(icon->GetGameObject().ActiveSelf()) << "the bar replaces the icon";
    // The progress is used directly as the fill's x scale: 0.25 gives a bar a quarter of its full
    // width.
    EXPECT_FLOAT_EQ(fill->GetTransform().LocalScale().x, 0.25f);
    serviceProgress.SetValue(0.75f);
    EXPECT_FLOAT_EQ(fill->GetTransform().LocalScale().x, 0.75f);

    // Unbinding ends the updates and hiding clears the bubble. The later change to 1.0 tests both:
    // it must neither show the bubble again nor move the fill from 0.75.
    binding.Unbind();
    popup->Hide();
    serviceProgress.SetValue(1.0f);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FLOAT_EQ(fill->GetTransform().LocalScale().x, 0.75f) << "nothing follows the progress after leaving";
}

} // namespace

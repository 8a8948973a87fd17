/*
 * Checks a button's press animation, which grows it to 1.2 times a recorded scale and takes it
 * back on release. The scale is recorded at the first activation, so the fixture prepares the
 * button while it is inactive. The tests then send pointer events, step frames and look at the
 * scale or the number of running tweens.
 */
#include <gtest/gtest.h>

#include "tests/shell/ui/UiKitFixture.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/PointerEventData.hpp"
#include "shell/ui/ButtonTween.hpp"

using namespace Brackwell::Dockmere::Ui;
using namespace Brackwell::Dockmere::Ui::Testing;

namespace {

class ButtonTweenTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        button = &Object("Button");
        // Kept inactive until the scale is set and the component added, so that the activation
        // below records the prepared scale.
        button->SetActive(false);
        button->GetTransform().SetLocalScale(Recorded);
        press = &button->AddComponent<ButtonTween>();
        button->SetActive(true);
    }

    Vector3 Scale() const { return button->GetTransform().LocalScale(); }
    void Down() { press->OnPointerDown(PointerEventData{}); }
    void Up() { press->OnPointerUp(PointerEventData{}); }

    const Vector3 Recorded{2.0f, 1.0f, 0.5f};
    GameObject* button = nullptr;
    ButtonTween* press = nullptr;
};

TEST_F(ButtonTweenTest, PressGrowsToOnePointTwoOfTheRecordedScaleAndReleaseReturnsToIt) {
    Down();
    Frames(3); // 0.09375 s of 0.1
    EXPECT_LT(Scale().x, 2.4f);
    EXPECT_GT(Scale().x, 2.0f);
    Frame();
    // The fourth frame reaches 0.125 s, past the tween's end, so the scale is exact: x is 2.0 *
    // 1.2 = 2.4.
    EXPECT_EQ(Scale(), Recorded * 1.2f);

    Up();
    Frames(4); // 0.125 s of 0.15
    EXPECT_GT(Scale().x, 2.0f);
    Frame();
    EXPECT_EQ(Scale(), Recorded);
}

TEST_F(ButtonTweenTest, TargetsComeFromTheRecordedScaleNotFromWhereTheLastTweenStopped) {
    Down();
    Frame();
    Up();
    Frame();
    Down(); // the element is part-way between sizes now
    Frames(10);
    EXPECT_EQ(Scale(), Recorded * 1.2f) << "a press mid-release still ends at 1.2 of the recorded scale";

    button->SetActive(false);
    // If the second activation recorded again, the release would end at 5.
    button->GetTransform().SetLocalScale(Vector3(5.0f));
    button->SetActive(true);
    Up();
    Frames(10);
    EXPECT_EQ(Scale(), Recorded) << "the scale is recorded at the first activation only";
}

TEST_F(ButtonTweenTest, EachEventKillsThePreviousTweenAndDestroyingTheElementKillsItsTween) {
    Down();
    Up();
    EXPECT_EQ(engine.System<TweenRunner>().ActiveCount(), 1u) << "the press tween was killed by the release";
    Down();
    // The second press is still animating here, so there is a running tween for the destruction to
    // kill.
    engine.Destroy(*button);
    Frame();
    EXPECT_EQ(engine.System<TweenRunner>().ActiveCount(), 0u);
}

} // namespace

/*
 * Checks the on-screen joystick that draws what the touch input reports. A press shows the root at
 * the press point, the stick follows the input value times a reach taken from the image sizes, and
 * a release starts one fade of both images that ends by hiding the root. The joystick reads the
 * touch input directly and not the registry, so blocked movement does not freeze it. Time passes
 * only through frames of a thirtieth of a second, which the fade checks count.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/shell/input/InputFixture.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "shell/input/TouchMotionJoystick.hpp"

using namespace Brackwell::Dockmere::Input;
using namespace Brackwell::Dockmere::Input::Testing;

namespace {

class TouchMotionJoystickTest : public InputTest {
protected:
    static constexpr float FadeSeconds = 0.3f;
    const Color BackgroundColor{1, 1, 1, 0.8f};
    const Color StickColor{0.2f, 0.4f, 0.6f, 1};

    // The base set-up comes first because the joystick hangs under its plane and listens to its
    // input.
    void SetUp() override {
        InputTest::SetUp();
        // Background 300 x 200 and stick 60 x 80: the stick reaches 100 - 30 = 70.
        // Inside the touch area, so presses on its images still reach the input.
        auto& holder = engine.CreateObject("Joystick", &plane->GetGameObject());
        holder.SetActive(false); // fields are set before it wakes, as the loader does
        holder.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1});
        root = &Rect("Root", holder, {300, 200});
        background = &Rect("Background", root->GetGameObject(), {300, 200});
        background->GetGameObject().AddComponent<Image>().SetColor(BackgroundColor);
        stick = &Rect("Stick", background->GetGameObject(), {60, 80});
        stick->GetGameObject().AddComponent<Image>().SetColor(StickColor);
        joystick = &holder.AddComponent<TouchMotionJoystick>();
        SetField(*joystick, "Root", Handle<RectTransform>(root));
        SetField(*joystick, "Background", Handle<RectTransform>(background));
        SetField(*joystick, "Stick", Handle<RectTransform>(stick));
        SetField(*joystick, "FadeDuration", FadeSeconds);
        // The input is handed over while the holder is still inactive, so that the joystick has
        // its fields and its input when it wakes.
        joystick->Constructor(*input);
        holder.SetActive(true);
        Frame();
    }

    // Looks at the root and not the holder: hiding switches off the root alone, so the joystick
    // component stays active and can react to the next press.
    bool Shown() const { return root->GetGameObject().ActiveSelf(); }
    float BackgroundAlpha() const { return background->GetGameObject().GetComponent<Image>()->Alpha(); }
    Color StickNow() const { return stick->GetGameObject().GetComponent<Image>()->GetColor(); }

    TouchMotionJoystick* joystick = nullptr;
    RectTransform* root = nullptr;
    RectTransform* background = nullptr;
    RectTransform* stick = nullptr;
};

} // namespace

TEST_F(TouchMotionJoystickTest, StartsHiddenAndShowsAtThePressWithTheStickAlongTheInput) {
    EXPECT_FALSE(Shown());
    // The reach uses the shorter side of both images: half of 200 less half of 60. It keeps the
    // stick inside the background in the tightest direction.
    EXPECT_FLOAT_EQ(joystick->Multiplier(), 70);

    pointer->Press(AtCentre({-200, 300}));
    Frame();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(root->AnchoredPosition(), (Vector2{-200, 300})) << "the root sits at the press point in the plane";
    EXPECT_EQ(stick->AnchoredPosition(), (Vector2{0, 0})) << "no drag yet: the stick is centred";

    pointer->Move(AtCentre({-200 + DragForFull / 2, 300}));
    Frame();
    // A drag of 50 is an input of 0.5, and 0.5 times the reach of 70 is 35.
    EXPECT_EQ(stick->AnchoredPosition(), (Vector2{35, 0}));
    pointer->Move(AtCentre({-200, 300 - 3 * DragForFull}));
    Frame();
    // A drag of 300 down is capped to an input of (0, -1), so the stick stops at 70 instead of
    // running on to 210.
    EXPECT_EQ(stick->AnchoredPosition(), (Vector2{0, -70})) << "the stick stops at the rim";
    EXPECT_EQ(root->AnchoredPosition(), (Vector2{-200, 300})) << "the root stays where the press began";
}

TEST_F(TouchMotionJoystickTest, FadesOutAfterReleaseThenHides) {
    pointer->Press(AtCentre());
    Frame();
    pointer->Release();
    // Thirty frames a second: the fade of 0.3 s ends on the ninth frame.
    float previous = BackgroundAlpha();
    for (int frame = 1; frame < 9; ++frame) {
        Frame();
        EXPECT_TRUE(Shown()) << "still fading at frame " << frame;
        EXPECT_LT(BackgroundAlpha(), previous) << "the alpha falls every frame, frame " << frame;
        EXPECT_GT(BackgroundAlpha(), 0) << "frame " << frame;
        previous = BackgroundAlpha();
    }
    // The ninth frame reaches 9/30 = 0.3 s. Both images end at zero alpha, and hiding the root
    // comes only after that.
    Frame();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(BackgroundAlpha(), 0);
    EXPECT_EQ(StickNow().A, 0);
    EXPECT_FALSE(joystick->IsFading());
}

TEST_F(TouchMotionJoystickTest, APressDuringTheFadeCancelsItAndShowsFullColourAtTheNewPoint) {
    pointer->Press(AtCentre());
    Frame();
    pointer->Release();
    // Two frames are about 0.07 s of the 0.3 s fade, so the new press arrives while the images are
    // partly transparent.
    Frame();
    Frame();
    ASSERT_TRUE(joystick->IsFading());
    ASSERT_LT(BackgroundAlpha(), BackgroundColor.A);

    pointer->Press(AtCentre({120, -80}));
    Frame();
    EXPECT_FALSE(joystick->IsFading());
    EXPECT_EQ(root->AnchoredPosition(), (Vector2{120, -80}));
    EXPECT_FLOAT_EQ(BackgroundAlpha(), BackgroundColor.A);
    // The colour has to come from the one stored earlier. Reading it back from the image at the
    // new press would keep the half-faded alpha.
    EXPECT_EQ(StickNow(), StickColor) << "the colour remembered when the joystick was created";
    // Twenty frames are about 0.67 s, more than twice the fade, so a fade that was still running
    // would have hidden the root by now.
    for (int frame = 0; frame < 20; ++frame) Frame();
    EXPECT_TRUE(Shown()) << "the cancelled fade never hides the root";
}

TEST_F(TouchMotionJoystickTest, WhileMovementIsBlockedTheJoystickStillFollowsTheFinger) {
    // The block acts in the registry alone. The touch input below it keeps its value, which is
    // what the stick is placed from.
    Disposable block = registry->CreateBlock();
    pointer->Press(AtCentre());
    Frame();
    pointer->Move(AtCentre({DragForFull, 0}));
    Frame();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(stick->AnchoredPosition(), (Vector2{70, 0}));
    EXPECT_EQ(registry->CalculateInputValue(), (Vector2{0, 0}));
    block.Dispose();
    // No frame runs between the release of the block and this check, as the registry works out its
    // value on each call.
    EXPECT_EQ(registry->CalculateInputValue(), (Vector2{1, 0}));
}

TEST_F(TouchMotionJoystickTest, ValidationNamesTheFieldAtFault) {
    EXPECT_NO_THROW(joystick->Validate());
    // NaN is neither below zero nor above it, so a simple check for negative values would accept
    // it.
    for (float bad : {-0.1f, std::numeric_limits<float>::quiet_NaN()}) {
        SetField(*joystick, "FadeDuration", bad);
        EXPECT_THROW(joystick->Validate(), ArgumentOutOfRange) << bad;
    }
    SetField(*joystick, "FadeDuration", FadeSeconds);

    // Placed under the root on purpose, so that the root is an ancestor of this joystick when the
    // last check needs one.
    auto& other = engine.CreateObject("Other", &root->GetGameObject()).AddComponent<TouchMotionJoystick>();
    // Runs the validation and returns the error text, or "passed" if nothing was thrown. It
    // validates afresh on each call, so the fields can be filled in step by step and the next
    // complaint read.
    auto message = [&] {
        try {
            other.Validate();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("passed");
    };
    EXPECT_NE(message().find("Root"), std::string::npos) << message();
    SetField(other, "Root", Handle<RectTransform>(root));
    SetField(other, "Background", Handle<RectTransform>(stick));
    // The root has a rectangle but no image, and the fade needs an image to change. The background
    // is given the stick, which has one, so the complaint can only be about this field.
    SetField(other, "Stick", Handle<RectTransform>(root));
    EXPECT_NE(message().find("Stick"), std::string::npos) << "the root has no image: " << message();
    // With all three fields usable, what remains is the hierarchy. Hiding the root would also
    // deactivate a joystick that lives beneath it.
    SetField(other, "Stick", Handle<RectTransform>(stick));
    EXPECT_NE(message().find("ancestor"), std::string::npos) << "hiding the root would stop it: " << message();
}

TEST_F(TouchMotionJoystickTest, TheFadeIsATweenKnownByTheJoystickThatDiesWithIt) {
    pointer->Press(AtCentre());
    Frame();
    pointer->Release();
    Frame();
    ASSERT_TRUE(joystick->IsFading());
    // The tween is found by address, so the lookup must start from a pointer of the joystick's own
    // type. A pointer to one of its base classes could hold a different address.
    EXPECT_TRUE(engine.System<TweenRunner>().IsTweeningId(static_cast<const void*>(joystick)))
        << "other code can find (and kill) the fade by the joystick";
    EXPECT_EQ(engine.System<TweenRunner>().KillById(static_cast<const void*>(joystick)), 1) << "one fade, not one per image";
    EXPECT_FALSE(joystick->IsFading());
    for (int frame = 0; frame < 20; ++frame) Frame();
    EXPECT_TRUE(Shown()) << "a killed fade does not hide the root";

    // The killed fade left the root visible and the images faded. A new press and release are
    // needed to get a second fade running.
    pointer->Press(AtCentre());
    Frame();
    pointer->Release();
    Frame();
    ASSERT_TRUE(joystick->IsFading());
    engine.DestroyComponent(*joystick);
    Frame(); // destruction happens at the end of the frame
    // Read after the frame that destroys the joystick, since the fade may still take a step in
    // that frame. From here on the alpha must stay as it is.
    const float alpha = BackgroundAlpha();
    EXPECT_EQ(engine.System<TweenRunner>().ActiveCount(), 0u) << "the fade ends with the joystick";
    for (int frame = 0; frame < 20; ++frame) Frame();
    EXPECT_EQ(BackgroundAlpha(), alpha) << "nothing fades a destroyed joystick's images";
    EXPECT_TRUE(Shown());
}

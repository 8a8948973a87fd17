/*
 * Checks a component that shows and hides a root object while scaling a child of it between 0 and
 * 1, either at once or with a tween of 0.3 seconds. An animated show activates the root first, and
 * an animated hide deactivates it last, when the shrink completes. SetShowing replaces a running
 * tween, while SetShowingAsync refuses to start over one and returns a task that ends with its
 * own. Time moves in fixed frames, so the tests can name the frame in which a tween ends.
 */
#include <gtest/gtest.h>

#include "tests/shell/ui/UiKitFixture.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/Tweens.hpp"
#include "shell/ui/ShowHideRoot.hpp"

using namespace Brackwell::Dockmere::Ui;
using namespace Brackwell::Dockmere::Ui::Testing;

namespace {

// The root is shown and hidden; its child is what scales, as a popup's
// panel scales inside its full-screen root.
class ShowHideRootTest : public UiKitTest {
protected:
    // 0.3 s at 1/32 s a frame ends between frames 9 (0.28125 s) and 10 (0.3125 s).
    static constexpr int FramesBeforeEnd = 9;

    void SetUp() override {
        UiKitTest::SetUp();
        holder = &Object("Holder");
        root = &Object("Root", holder);
        panel = &Object("Panel", root);
        // The component sits on the holder, outside the root it switches, so hiding the root does
        // not deactivate the component itself.
        showHide = &holder->AddComponent<ShowHideRoot>();
        showHide->SetRoots(Handle<GameObject>(root), Handle<GameObject>(panel));
    }

    // Applied without a tween, so the root is inactive and the scale 0 when the call returns.
    void StartHidden() { showHide->SetShowing(false, false); }
    // Reads one axis only; the first test checks that the other two follow it.
    float Scale() const { return panel->GetTransform().LocalScale().x; }
    bool Shown() const { return root->ActiveSelf(); }

    GameObject* holder = nullptr;
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    ShowHideRoot* showHide = nullptr;
};

TEST_F(ShowHideRootTest, AnimatedShowActivatesAtOnceAndGrowsToFullScaleInPointThreeSeconds) {
    StartHidden();
    showHide->SetShowing(true, true);
    EXPECT_TRUE(Shown()) << "the root is activated before the tween starts";
    EXPECT_EQ(Scale(), 0);
    float previous = 0;
    for (int frame = 1; frame <= FramesBeforeEnd; ++frame) {
        Frame();
        // Strict growth that stays below 1 on each of the nine frames also rules out an overshoot
        // before the end.
        EXPECT_GT(Scale(), previous) << "frame " << frame;
        EXPECT_LT(Scale(), 1) << "frame " << frame;
        previous = Scale();
    }
    Frame();
    EXPECT_EQ(Scale(), 1);
    EXPECT_EQ(panel->GetTransform().LocalScale(), Vector3(1.0f)) << "the scale is uniform";
    EXPECT_TRUE(Shown());
}

TEST_F(ShowHideRootTest, AnimatedHideDeactivatesOnlyWhenTheShrinkCompletes) {
    // Starts from a fully shown root, so the shrink runs from 1 down to 0.
    showHide->SetShowing(true, false);
    showHide->SetShowing(false, true);
    Frames(FramesBeforeEnd);
    EXPECT_TRUE(Shown()) << "still shrinking";
    EXPECT_GT(Scale(), 0);
    Frame();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Scale(), 0);
}

TEST_F(ShowHideRootTest, NotAnimatedAppliesWithinTheCallAndReplacesARunningTween) {
    struct Case {
        const char* name;
        bool from;
        bool to;
    };
    const Case cases[] = {{"show a hidden root", false, true},
                          {"hide a shown root", true, false},
                          {"show a shown root", true, true},
                          {"hide a hidden root", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the first case the root is hidden at once, an animated hide is left running, and the
        // show without animation must win. The other three rows go through the same steps from
        // their own start and end states.
        showHide->SetShowing(c.from, false);
        showHide->SetShowing(!c.to, true); // a tween the other way, left running
        Frame();
        showHide->SetShowing(c.to, false);
        EXPECT_EQ(Shown(), c.to) << "before any frame runs";
        EXPECT_EQ(Scale(), ShowHideRoot::CalcTargetScale(c.to));
        // Twenty frames are twice what a tween needs, so one that was not killed would have
        // finished and shown its effect by now.
        Frames(20);
        EXPECT_EQ(Shown(), c.to) << "the killed tween changes nothing later";
        EXPECT_EQ(Scale(), ShowHideRoot::CalcTargetScale(c.to));
    }
}

TEST_F(ShowHideRootTest, HideThenShowAtOnceEndsShownAndTheHideNeverDeactivates) {
    showHide->SetShowing(true, false);
    showHide->SetShowing(false, true);
    // Four frames are 0.125 s, so the hide is well under way but not done when the show replaces
    // it.
    Frames(4);
    showHide->SetShowing(true, true);
    // The state is checked on every frame because the replaced hide would have completed on the
    // sixth of these, and a look at the end alone could miss a root that went off and came back.
    for (int frame = 0; frame < 20; ++frame) {
        Frame();
        ASSERT_TRUE(Shown()) << "frame " << frame << ": the replaced hide must not deactivate the root";
    }
    EXPECT_EQ(Scale(), 1);

    // No frame runs between the two calls, so the hide is replaced before it has moved at all.
    showHide->SetShowing(false, true);
    showHide->SetShowing(true, true);
    Frames(20);
    EXPECT_TRUE(Shown()) << "hide and show in the same frame";
    EXPECT_EQ(Scale(), 1);
}

TEST_F(ShowHideRootTest, SetShowingAsyncCompletesWithTheTween) {
    StartHidden();
    Task<> show = showHide->SetShowingAsync(true);
    Frames(FramesBeforeEnd);
    EXPECT_FALSE(show.IsCompleted());
    Frame();
    ASSERT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_EQ(Scale(), 1);

    Task<> hide = showHide->SetShowingAsync(false);
    // One frame past FramesBeforeEnd is the frame in which the tween ends.
    Frames(FramesBeforeEnd + 1);
    ASSERT_TRUE(hide.IsCompletedSuccessfully());
    EXPECT_FALSE(Shown());
}

// Unlike SetShowing, the async call does not replace a running tween. The refusal comes back as a
// faulted task instead of being thrown from the call, and Result raises the stored
// InvalidOperation.
TEST_F(ShowHideRootTest, SetShowingAsyncOverARunningTweenFailsAtOnceAndChangesNothing) {
    StartHidden();
    showHide->SetShowing(true, true);
    Frames(3);
    const float scaleBefore = Scale();

    Task<> hide = showHide->SetShowingAsync(false);
    ASSERT_TRUE(hide.IsFaulted()) << "fails in the call, not later";
    EXPECT_THROW(hide.Result(), InvalidOperation);
    EXPECT_EQ(Scale(), scaleBefore);
    EXPECT_TRUE(Shown());

    Frames(20);
    EXPECT_EQ(Scale(), 1) << "the show that was running goes on to its end";
    EXPECT_TRUE(Shown());
}

TEST_F(ShowHideRootTest, CancellingSetShowingAsyncKillsTheTweenWhereItIs) {
    showHide->SetShowing(true, false);
    CancellationTokenSource cts;
    Task<> hide = showHide->SetShowingAsync(false, cts.Token());
    Frames(4);
    cts.Cancel();
    // The task is cancelled within Cancel, before another frame runs.
    EXPECT_TRUE(hide.IsCanceled());
    const float scaleAtCancel = Scale();
    EXPECT_GT(scaleAtCancel, 0);
    EXPECT_LT(scaleAtCancel, 1);
    Frames(20);
    // Killing the tween neither finishes it nor puts the scale back: the panel stays partly
    // shrunk, and as the hide never completes, the root stays active.
    EXPECT_EQ(Scale(), scaleAtCancel);
    EXPECT_TRUE(Shown()) << "a killed hide does not deactivate";
    EXPECT_FALSE(Tweens::IsTweening(&panel->GetTransform()));
}

TEST_F(ShowHideRootTest, DestroyingTheScaleRootEndsTheTweenAndItsAwaiter) {
    showHide->SetShowing(true, false);
    Task<> hide = showHide->SetShowingAsync(false);
    Frame();
    // Only the scaled panel is destroyed; the root and the component live on, so the root's state
    // can still be checked.
    engine.Destroy(*panel);
    Frame();
    // Only the end of the task is checked, not whether it counts as success or cancellation. What
    // matters is that nobody waits forever.
    EXPECT_TRUE(hide.IsCompleted()) << "the awaiter ends when the linked tween is killed";
    EXPECT_TRUE(Shown()) << "the hide never completed";
    showHide->SetShowing(false, true); // a dead scale root: applied at once
    EXPECT_FALSE(Shown());
}

} // namespace

// The settings popup as the player meets it: opening, the toggles and their
// switches, closing through the hide animation, and what is reported.
#include <gtest/gtest.h>

#include "platform/tasks/Task.hpp"
#include "shell/ui/GameplayScreenPresenter.hpp"
#include "shell/ui/GameplayScreenTracker.hpp"
#include "tests/shell/ui/HudFixture.hpp"
#include "shell/ui/SettingsPopupPresenter.hpp"

namespace Brackwell::Dockmere::Ui::Testing {
namespace {

using Utils::Analytics::AnalyticsMessage;

// Runs the screen's presenter, which drives the popup, beside the tracker, which turns what
// happens on the same screen into analytics events. Tests that need another starting state change
// the services before calling Start.
class SettingsPopupTest : public HudTest {
protected:
    void Start() {
        presenter = std::make_unique<GameplayScreenPresenter>(Handle<GameplayScreen>(screen), sounds, vibration,
                                                              counterFactory);
        tracker = std::make_unique<GameplayScreenTracker>(Handle<GameplayScreen>(screen), analytics);
        // The tracker starts between the presenter's Init and Run, so it is already listening when
        // the presenter begins to handle clicks. The tests expect the click to be reported ahead
        // of the popup it opens.
        presenter->Init();
        tracker->Run();
        presenter->Run();
    }
    void TearDown() override {
        // Some tests have disposed the presenter already, so this may be its second Dispose.
        if (presenter) presenter->Dispose();
        if (tracker) tracker->Dispose();
    }

    GameObject& PopupObject() { return popup->GetGameObject(); }

    std::unique_ptr<GameplayScreenPresenter> presenter;
    std::unique_ptr<GameplayScreenTracker> tracker;
};

TEST_F(SettingsPopupTest, StartsHiddenAndOpensOnASettingsClickWithTheServicesStates) {
    // Sound is switched off before the start while vibration stays on, so toggles that ignored the
    // services and opened in one fixed state would be noticed.
    sounds->IsEnabledProp().SetValue(false);
    Start();
    EXPECT_TRUE(settingsButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(PopupObject().ActiveSelf());

    settingsClick->Click();
    EXPECT_TRUE(PopupObject().ActiveSelf());
    EXPECT_FALSE(sound.View->IsOn());
    EXPECT_TRUE(sound.Off->GetGameObject().ActiveSelf()) << "an off toggle shows its off-state button";
    EXPECT_FALSE(sound.On->GetGameObject().ActiveSelf());
    EXPECT_TRUE(vibro.View->IsOn());
    // The whole list is compared: an event raised by filling in the toggles would appear as an
    // extra entry.
    EXPECT_EQ(EventKeys(), (std::vector<std::string>{"SettingsButtonClick", "SettingsPopupShow"}))
        << "setting the toggles from the services reports nothing";
}

TEST_F(SettingsPopupTest, TogglePressesSetTheSwitchesAndAreReportedWithTheNewState) {
    Start();
    settingsClick->Click();
    // Drops the events of opening the popup, so that the indexes below count only the four
    // presses.
    analytics->Events.clear();

    // A toggle can be pressed through its on-state button, its off-state button or its switch.
    // Sound goes back on through the switch and vibration through the off-state button, so all
    // three are used.
    sound.On->Click(); // on -> off
    EXPECT_FALSE(sounds->IsEnabledProp().Value());
    sound.Switch->Click(); // off -> on
    EXPECT_TRUE(sounds->IsEnabledProp().Value());

    vibro.On->Click();
    EXPECT_FALSE(vibration->IsEnabledProp().Value());
    EXPECT_EQ(haptics->LightImpactCount(), 0) << "switching vibration off does not tick";
    vibro.Off->Click();
    EXPECT_TRUE(vibration->IsEnabledProp().Value());
    EXPECT_EQ(haptics->LightImpactCount(), 1) << "switching vibration on ticks once";

    // The loop below indexes the events, so a wrong count has to end the test here.
    ASSERT_EQ(analytics->Events.size(), 4u);
    // Each press is reported in order with the state it led to, not the one it left: switching
    // sound off gives "False".
    const std::vector<std::pair<std::string, std::string>> expected{{"SettingsPopupSoundsSwitch", "False"},
                                                                    {"SettingsPopupSoundsSwitch", "True"},
                                                                    {"SettingsPopupVibroSwitch", "False"},
                                                                    {"SettingsPopupVibroSwitch", "True"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(analytics->Events[i].Key, expected[i].first);
        EXPECT_EQ(analytics->Events[i].Message, (AnalyticsMessage{{"Placement", expected[i].second}}));
    }
}

TEST_F(SettingsPopupTest, ClosingPlaysTheHideAnimationAndClicksMeanwhileOpenNothing) {
    Start();
    settingsClick->Click();
    closeButton->Click();
    EXPECT_TRUE(popup->IsHiding());
    EXPECT_TRUE(PopupObject().ActiveSelf()) << "the popup stays up while its hide animation plays";
    // The hide is reported when it begins, not when the animation ends, and its message tells
    // which control closed the popup.
    ASSERT_EQ(analytics->Events.back().Key, "SettingsPopupHide");
    EXPECT_EQ(analytics->Events.back().Message, (AnalyticsMessage{{"Placement", std::string("HideButtonClick")}}));

    // The popup is still hiding, so this click must not open it. The last event is then the click
    // itself, with no SettingsPopupShow after it.
    settingsClick->Click();
    EXPECT_TRUE(popup->IsHiding());
    EXPECT_EQ(analytics->Events.back().Key, "SettingsButtonClick") << "an ignored click is still reported";

    // Long enough for the hide animation to reach its end event, which clears IsHiding and makes
    // the popup ready to open again.
    Seconds(1);
    EXPECT_FALSE(PopupObject().ActiveSelf()) << "the animation's end event hides the popup";
    EXPECT_FALSE(popup->IsHiding());

    settingsClick->Click();
    EXPECT_TRUE(PopupObject().ActiveSelf()) << "the next click after hiding opens it again";
    EXPECT_EQ(analytics->Events.back().Key, "SettingsPopupShow");
}

TEST_F(SettingsPopupTest, AClosedPopupsTogglesNoLongerDriveTheServices) {
    Start();
    settingsClick->Click();
    closeButton->Click();
    Seconds(1);
    // The click is sent straight to the button of the hidden popup. If the toggle were still
    // bound, it would switch the sound off.
    sound.On->Click();
    EXPECT_TRUE(sounds->IsEnabledProp().Value());
}

TEST_F(SettingsPopupTest, SwitchesSurviveARestart) {
    Start();
    settingsClick->Click();
    sound.On->Click();
    vibro.On->Click();
    // The presenter lets go of the old services before they are replaced.
    presenter->Dispose();

    MakeServices(); // a new run over the same preferences
    EXPECT_FALSE(sounds->IsEnabledProp().Value());
    EXPECT_FALSE(vibration->IsEnabledProp().Value());
    // The default passed is 1, so a 0 can only have come from a stored value.
    EXPECT_EQ(prefs->GetInt("Sound", 1), 0);
    EXPECT_EQ(prefs->GetInt("Vibro", 1), 0);
}

TEST_F(SettingsPopupTest, DisposingEndsTheLoopAndAnOpenPopupsSubscriptions) {
    Start();
    settingsClick->Click();
    presenter->Dispose();
    // The popup is still open on the screen, but nothing listens any more: the toggle leaves the
    // service alone and the close button starts no hide.
    sound.On->Click();
    EXPECT_TRUE(sounds->IsEnabledProp().Value());
    closeButton->Click();
    EXPECT_FALSE(popup->IsHiding());
}

// Uses a bare popup in an engine of its own, without the HUD fixture. With no animation there is
// no end event to wait for, so Hide has to deactivate the object within the call. The second
// TryShow proves that the popup is not left in its hiding state.
TEST(SettingsPopupViewTest, WithoutAnAnimatorHidingIsImmediate) {
    Engine engine;
    engine.RegisterScene("Main", [](Scene&) {});
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    auto& popup = engine.CreateObject("Popup").AddComponent<SettingsPopupView>();
    ASSERT_TRUE(popup.TryShow());
    popup.Hide(SettingsPopupHidePlacement::HideButtonClick);
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
    EXPECT_TRUE(popup.TryShow());
}

} // namespace
} // namespace Brackwell::Dockmere::Ui::Testing

// The game driver on the shipped game: a tap by object path reaches a HUD
// button as a player's would (the settings popup opens), a tap on what is
// not there or off the screen is refused naming it, the held joystick is what the motion
// input reads, and a wait that runs out says what did not come.
#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "shell/input/MotionInputRegistry.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/support/GameDriver.hpp"

namespace {

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Input::MotionInputRegistry;
using Brackwell::Dockmere::Testing::GameDriver;

class GameDriverTest : public ::testing::Test {
protected:
    GameDriver Driver;

    void SetUp() override {
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
    }

    std::shared_ptr<MotionInputRegistry> MotionInput() {
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        return Driver.Session().Context().SceneContainer(*gameplay)->Resolve<MotionInputRegistry>();
    }

    void PassTheTutorialHand() {
        ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
        Driver.Session().RunFrames(1);
        ASSERT_EQ(Driver.Find("Canvas/MoveHand"), nullptr) << "the hand went";
    }
};

TEST_F(GameDriverTest, PressingTheSettingsButtonByPathOpensThePopup) {
    PassTheTutorialHand();
    ASSERT_EQ(Driver.Find("Hud/SettingsPopup"), nullptr) << "the popup starts closed";
    ASSERT_TRUE(Driver.PressButton("Hud/SettingsButton"));
    EXPECT_TRUE(Driver.WaitUntil([this] { return Driver.Find("Hud/SettingsPopup") != nullptr; }, 1.0,
                                 "the settings popup opening"));
}

TEST_F(GameDriverTest, APressOnAMissingOrHiddenElementIsRefusedNamingIt) {
    PassTheTutorialHand();
    struct Case {
        const char* Path;
        const char* Reason;
    };
    const Case cases[] = {
        {"Hud/NoSuchButton", "no active object"},
        {"Hud/SettingsPopup/Panel/Close", "no active object"},
        // The pass drop's zone by the check-in desk, far left of the
        // portrait screen at the start.
        {"Level/CheckInCounter/PassDrop", "is not on the screen"},
    };
    for (const Case& c : cases) {
        ::testing::AssertionResult pressed = Driver.PressButton(c.Path);
        ASSERT_FALSE(pressed) << c.Path;
        const std::string message = pressed.message();
        EXPECT_NE(message.find(c.Path), std::string::npos) << message;
        EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
    }
}

TEST_F(GameDriverTest, TheHeldJoystickIsWhatTheMotionInputReads) {
    PassTheTutorialHand();
    struct Case {
        Vector2 Direction;
        Vector2 Expected;
    };
    const Case cases[] = {
        {{1.0f, 0.0f}, {1.0f, 0.0f}},
        {{0.0f, -0.5f}, {0.0f, -0.5f}},
        {{-2.0f, 0.0f}, {-1.0f, 0.0f}},  // past full input the drag stays at one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "direction " << c.Direction.x << ", " << c.Direction.y);
        ASSERT_TRUE(Driver.HoldJoystick(c.Direction));
        Driver.Session().RunFrames(1);
        const Vector2 read = MotionInput()->CalculateInputValue();
        EXPECT_NEAR(read.x, c.Expected.x, 0.02f);
        EXPECT_NEAR(read.y, c.Expected.y, 0.02f);
    }
    Driver.ReleaseJoystick();
    Driver.Session().RunFrames(1);
    EXPECT_EQ(MotionInput()->CalculateInputValue(), (Vector2{0.0f, 0.0f})) << "a lifted finger stops the input";
}

TEST_F(GameDriverTest, AWaitThatRunsOutSaysWhatDidNotComeAndStopsAtTheLimit) {
    const double start = Driver.Session().GameSeconds();
    ::testing::AssertionResult waited = Driver.WaitForEvent("no_such_event", 2.0);
    ASSERT_FALSE(waited);
    EXPECT_NE(std::string(waited.message()).find("no_such_event"), std::string::npos) << waited.message();
    EXPECT_NEAR(Driver.Session().GameSeconds() - start, 2.0, 1.5 / 30) << "the wait stops at its limit";
    EXPECT_TRUE(Driver.WaitForEvent("game_start", 0.0)) << "an event that already came needs no wait";
}

TEST_F(GameDriverTest, SavedCountsReadWhatAPauseWrote) {
    Driver.Close();
    EXPECT_EQ(Driver.SavedCount("Money"), 30) << "the wallet's initial amount is in the save";
    EXPECT_EQ(Driver.SavedCount("NoSuchId"), std::nullopt);
}

} // namespace

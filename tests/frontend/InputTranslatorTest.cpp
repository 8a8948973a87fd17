/*
 * Feeds hand-built SDL events to an InputTranslator and checks the frame it hands back: app
 * events, pointers, key presses and resizes. Small helpers build one event apiece, so no test here
 * opens a window. Handle takes events in order and TakeFrame marks the frame boundary: what was
 * handled since the last call lands in one frame, and one-shot facts such as Pressed are gone from
 * the next. Window events run as a table of sequences with expected results, while pointers,
 * touches and keys have tests of their own.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "frontend/InputTranslator.hpp"

namespace Brackwell::Frontend {
namespace {

SDL_Event WindowEvent(Uint8 kind, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

SDL_Event QuitEvent() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// The default which of 0 stands for a real mouse; passing SDL_TOUCH_MOUSEID instead marks the
// event as SDL's own emulation of a touch.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not pixels. The shared default
// touch id means fingers are told apart by their finger id.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A non-zero repeat marks the event as keyboard auto-repeat of a key already held down.
SDL_Event KeyDown(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

using Events = std::vector<AppEvent>;
const AppEvent Paused{AppEventKind::Pause, true};
const AppEvent Resumed{AppEventKind::Pause, false};
const AppEvent Focused{AppEventKind::Focus, true};
const AppEvent Unfocused{AppEventKind::Focus, false};
const AppEvent Quit{AppEventKind::Quit, false};

struct AppEventCase {
    const char* Name;
    std::vector<SDL_Event> Input;
    Events Expected;
};

// GoogleTest finds this through the argument's namespace and prints the case name when a test
// fails, so it must stay in the same namespace as the struct.
void PrintTo(const AppEventCase& c, std::ostream* os) { *os << c.Name; }

class AppEventsTest : public testing::TestWithParam<AppEventCase> {};

// The whole sequence goes in before a single TakeFrame, and the lists are compared exactly, so a
// surplus, missing or reordered event fails the case.
TEST_P(AppEventsTest, RaisesTheAppEventsInOrder) {
    InputTranslator input({320, 240});
    for (const auto& e : GetParam().Input) {
        input.Handle(e);
    }
    EXPECT_EQ(input.TakeFrame().AppEvents, GetParam().Expected);
}

// The table fixes three rules. A restore resumes only after a minimise. Quitting, by close button
// or SDL_QUIT, raises Pause first unless already paused, happens once and silences whatever
// follows. The window counts as focused from the start, so only a change of focus raises an event.
// Case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Window, AppEventsTest,
    testing::Values(
        AppEventCase{"MinimiseAndRestore",
                     {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
                     {Paused, Resumed}},
        AppEventCase{"RepeatedMinimisePausesOnce",
                     {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_MINIMIZED)},
                     {Paused}},
        AppEventCase{"RestoreFromMaximisedDoesNotResume",
                     {WindowEvent(SDL_WINDOWEVENT_MAXIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
                     {}},
        AppEventCase{"CloseButtonPausesThenQuits",
                     {WindowEvent(SDL_WINDOWEVENT_CLOSE)}, {Paused, Quit}},
        AppEventCase{"CloseAndQuitTogetherQuitOnce",
                     {WindowEvent(SDL_WINDOWEVENT_CLOSE), QuitEvent()}, {Paused, Quit}},
        AppEventCase{"CloseWhileMinimisedDoesNotPauseTwice",
                     {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), QuitEvent()}, {Paused, Quit}},
        AppEventCase{"NothingAfterQuit",
                     {QuitEvent(), WindowEvent(SDL_WINDOWEVENT_RESTORED),
                      WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
                     {Paused, Quit}},
        AppEventCase{"FirstFocusGainedAtStartRaisesNothing",
                     {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, {}},
        AppEventCase{"FocusLostAndRegained",
                     {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                      WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                     {Unfocused, Focused}}),
    [](const auto& info) { return info.param.Name; });

TEST(InputTranslatorTest, AppEventsAreHandedOutOnce) {
    InputTranslator input({320, 240});
    input.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(input.TakeFrame().AppEvents, Events{Paused});
    // Taking the frame drains the event list but leaves the paused state standing, so code that
    // missed the event can still ask Paused().
    EXPECT_TRUE(input.TakeFrame().AppEvents.empty());
    EXPECT_TRUE(input.Paused());
}

TEST(InputTranslatorTest, MouseClickWithinOneFrameIsPressedAndReleased) {
    InputTranslator input({320, 240});
    input.Handle(MouseButton(true, 10, 20));
    // Both edges arrive before the frame is taken, so both flags must be set while Held, the state
    // at the end of the frame, is false. The position is that of the latest event, 12,22, not of
    // the press.
    input.Handle(MouseButton(false, 12, 22));
    auto frame = input.TakeFrame();
    ASSERT_EQ(frame.Pointers.size(), 1u);
    const auto& p = frame.Pointers[0];
    EXPECT_EQ(p.Id, MousePointerId);
    EXPECT_FALSE(p.IsTouch);
    EXPECT_TRUE(p.Pressed);
    EXPECT_TRUE(p.Released);
    EXPECT_FALSE(p.Held);
    EXPECT_EQ(p.Position, glm::vec2(12, 22));

    // The mouse stays listed after its button comes up, whereas a lifted touch drops out after one
    // frame.
    auto next = input.TakeFrame();
    ASSERT_EQ(next.Pointers.size(), 1u);
    EXPECT_FALSE(next.Pointers[0].Pressed) << "edge flags must last one frame";
    EXPECT_FALSE(next.Pointers[0].Released);
}

TEST(InputTranslatorTest, MouseHeldAcrossFramesFollowsMotion) {
    InputTranslator input({320, 240});
    input.Handle(MouseButton(true, 10, 20));
    // Takes the frame holding the left press, so a Pressed flag in the next one could only come
    // from the right button.
    input.TakeFrame();
    input.Handle(MouseMove(50, 60));
    input.Handle(MouseButton(true, 50, 60, SDL_BUTTON_RIGHT));
    auto frame = input.TakeFrame();
    ASSERT_EQ(frame.Pointers.size(), 1u);
    EXPECT_TRUE(frame.Pointers[0].Held);
    EXPECT_FALSE(frame.Pointers[0].Pressed) << "a second button is not a new press";
    EXPECT_EQ(frame.Pointers[0].Position, glm::vec2(50, 60));
}

TEST(InputTranslatorTest, LosingFocusReleasesHeldPointers) {
    InputTranslator input({320, 240});
    input.Handle(MouseButton(true, 10, 20));
    input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    input.TakeFrame();
    // No button-up or finger-up event is sent: losing focus alone must end both holds, or a
    // release outside the window would leave a pointer stuck down.
    input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    auto frame = input.TakeFrame();
    ASSERT_EQ(frame.Pointers.size(), 2u);
    for (const auto& p : frame.Pointers) {
        EXPECT_FALSE(p.Held) << "pointer " << p.Id;
        EXPECT_TRUE(p.Released) << "pointer " << p.Id;
    }
}

TEST(InputTranslatorTest, TouchesGetSmallIdsInWindowPixelsAndIgnoreSynthesisedMouse) {
    InputTranslator input({400, 200});
    // 0.25 of 400 and 0.5 of 200 give pixel 100,100, the very spot the emulated mouse events below
    // report.
    input.Handle(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f));
    // SDL's mouse emulation of the same touch must not add a second pointer.
    input.Handle(MouseButton(true, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    input.Handle(MouseMove(100, 100, SDL_TOUCH_MOUSEID));
    input.Handle(Finger(SDL_FINGERDOWN, 2002, 0.75f, 0.1f));
    auto frame = input.TakeFrame();
    ASSERT_EQ(frame.Pointers.size(), 2u);
    // Ids count up from 0 in the order the fingers land, whatever SDL's own ids (1001 and 2002)
    // are.
    EXPECT_EQ(frame.Pointers[0].Id, 0);
    EXPECT_EQ(frame.Pointers[1].Id, 1);
    EXPECT_TRUE(frame.Pointers[0].IsTouch);
    EXPECT_EQ(frame.Pointers[0].Position, glm::vec2(100, 100));
    EXPECT_EQ(frame.Pointers[1].Position, glm::vec2(300, 20));
    ASSERT_TRUE(frame.Primary());
    EXPECT_EQ(frame.Primary()->Id, 0);
}

TEST(InputTranslatorTest, LiftedTouchStaysOneFrameThenFreesItsId) {
    InputTranslator input({100, 100});
    input.Handle(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
    input.Handle(Finger(SDL_FINGERDOWN, 2, 0.2f, 0.2f));
    input.TakeFrame();
    // 0.375 times 100 is 37.5, which a float holds exactly, so the position can be compared
    // without a tolerance. It also shows that the lift's own position is used, not the one where
    // the finger landed.
    input.Handle(Finger(SDL_FINGERUP, 1, 0.375f, 0.375f));
    auto lifted = input.TakeFrame();
    ASSERT_EQ(lifted.Pointers.size(), 2u);
    EXPECT_TRUE(lifted.Pointers[0].Released);
    EXPECT_EQ(lifted.Pointers[0].Position, glm::vec2(37.5f, 37.5f));

    // The previous TakeFrame dropped the lifted finger, so id 0 is free again. Finger 3 takes it
    // and is listed first, although finger 2 has been down longer and keeps id 1.
    input.Handle(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    auto next = input.TakeFrame();
    ASSERT_EQ(next.Pointers.size(), 2u);
    EXPECT_EQ(next.Pointers[0].Id, 0) << "the freed id is reused";
    EXPECT_TRUE(next.Pointers[0].Pressed);
    EXPECT_EQ(next.Pointers[1].Id, 1);
    EXPECT_FALSE(next.Pointers[1].Pressed);
}

TEST(InputTranslatorTest, PrimaryIsMouseWithoutTouchesAndAbsentBeforeAnyPointer) {
    InputTranslator input({100, 100});
    EXPECT_FALSE(input.TakeFrame().Primary());
    // Motion without a click is enough to make the mouse known as a pointer.
    input.Handle(MouseMove(5, 6));
    auto frame = input.TakeFrame();
    ASSERT_TRUE(frame.Primary());
    EXPECT_EQ(frame.Primary()->Id, MousePointerId);
}

TEST(InputTranslatorTest, KeysPressedIgnoreRepeatsAndResizeUpdatesTouchScale) {
    InputTranslator input({100, 100});
    input.Handle(KeyDown(SDLK_F1));
    input.Handle(KeyDown(SDLK_F1, 1));
    input.Handle(KeyDown(SDLK_a));
    // The resize comes before the finger, so 0.5,0.5 must scale by 640x480 to 320,240; the old
    // size would give 50,50.
    input.Handle(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480));
    input.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    auto frame = input.TakeFrame();
    // Three key events leave one entry: the repeat of F1 is dropped, and the letter a yields no
    // entry.
    EXPECT_EQ(frame.KeysPressed, std::vector<Key>{Key::F1});
    EXPECT_TRUE(frame.WasPressed(Key::F1));
    EXPECT_FALSE(frame.WasPressed(Key::Escape));
    ASSERT_TRUE(frame.Resized);
    EXPECT_EQ(*frame.Resized, glm::ivec2(640, 480));
    EXPECT_EQ(frame.Pointers.at(0).Position, glm::vec2(320, 240));
    EXPECT_FALSE(input.TakeFrame().WasPressed(Key::F1));
}

} // namespace
} // namespace Brackwell::Frontend

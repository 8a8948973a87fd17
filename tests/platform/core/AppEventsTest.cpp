/*
 * Checks how queued pause and focus events reach components: they wait in the engine until the
 * Begin phase of the next frame, then go out one event at a time to the started, enabled
 * components. Probes write each call they receive to the shared journal, and the tests compare
 * that journal with the expected order. A handler that throws is logged without cutting off the
 * others.
 */
#include <gtest/gtest.h>

#include "tests/platform/core/Probe.hpp"
#include "platform/core/Log.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

class AppEventsTest : public EngineTest {};

class BadPause : public ComponentBase<BadPause> {
public:
    void OnAppPause(bool) override { throw InvalidOperation("cannot save"); }
};

} // namespace

TEST_F(AppEventsTest, EventsArriveInNextFramesBeginInRegistrationOrder) {
    auto& second = Spawn("Second");
    auto& first = Spawn("First");
    // Second was spawned before First, yet First's probe starts a frame earlier, so the expected
    // order can only come from the order of starting.
    AddProbe(first, "first");
    Frame();
    AddProbe(second, "second"); // starts later, so registers later
    auto& disabled = AddProbe(Spawn("Disabled"), "disabled");
    Frame();
    // Disabled only after the frame that started it, so its silence below comes from being
    // disabled and not from never having started.
    disabled.SetEnabled(false);
    journal.clear();
    auto sub = engine.Loop().AddCallback(FramePhase::Begin, "module", [&] { journal.push_back("module.begin"); });
    engine.QueuePause(true);
    engine.QueueFocus(false);
    EXPECT_TRUE(journal.empty()) << "nothing is delivered between frames";
    Frame();
    // All of Pause is delivered before any of Focus, and both before the module's own Begin
    // callback. An event sent to the disabled probe would shift these five entries.
    const Journal begin(journal.begin(), journal.begin() + 5);
    EXPECT_EQ(begin, (Journal{"first.Pause(true)", "second.Pause(true)", "first.Focus(false)", "second.Focus(false)",
                              "module.begin"}));
    journal.clear();
    Frame();
    EXPECT_TRUE(Only(journal, "Pause(true)").empty()) << "each event is delivered once";
}

TEST_F(AppEventsTest, AThrowingHandlerIsLoggedAndTheRestStillHear) {
    LogCapture capture;
    Spawn("Bad").AddComponent<BadPause>();
    AddProbe(Spawn("Good"), "good");
    Frame();
    engine.QueuePause(true);
    Frame();
    // Bad was spawned and started before Good, so its exception is thrown before Good's turn
    // comes.
    EXPECT_EQ(Only(journal, "Pause(true)"), (Journal{"good.Pause(true)"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[BadPause] InvalidOperation: cannot save"));
}

TEST_F(AppEventsTest, UnstartedComponentsHearNoAppEvents) {
    engine.QueuePause(true);
    AddProbe(Spawn("Fresh"), "fresh");
    Frame();
    // Delivery comes before start pass A in the same Begin phase.
    EXPECT_EQ(journal, (Journal{"fresh.Awake", "fresh.OnEnable", "fresh.Start", "fresh.EarlyUpdate",
                                "fresh.FixedUpdate", "fresh.Update", "fresh.LateUpdate", "fresh.EndOfFrame"}));
}

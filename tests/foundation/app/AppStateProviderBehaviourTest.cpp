/*
 * Drives a real engine frame by frame to check that a component turns engine notices (pause,
 * focus, quit and the frame update) into events that other code can subscribe to. Notices are
 * queued first and delivered by the next step, where handlers append to a shared list or counter
 * that the test then compares.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/app/AppStateProviderBehaviour.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

using namespace Brackwell::Utils::App;
using Brackwell::Platform::Engine;

namespace {

// Seconds per frame at 30 frames a second. The tests count frames, so the exact length does not
// affect their results.
constexpr double Dt = 1.0 / 30.0;

// Engine must stay the first member: Provider is a reference to a component that lives on an
// object created through it.
struct ProviderRig {
    Brackwell::Platform::Engine Engine;
    AppStateProviderBehaviour& Provider = Engine.CreateKeptObject("AppStateProviderBehaviour").AddComponent<AppStateProviderBehaviour>();
    std::vector<std::string> Seen;
};

} // namespace

TEST(AppStateProviderBehaviourTest, EngineCallbacksBecomeProviderEventsInHandlerOrder) {
    ProviderRig rig;
    auto pause = rig.Provider.AppPause().Subscribe([&](bool p) { rig.Seen.push_back(p ? "pause" : "resume"); });
    auto pauseAgain = rig.Provider.AppPause().Subscribe([&](bool p) { rig.Seen.push_back(p ? "pause 2" : "resume 2"); });
    auto focus = rig.Provider.AppFocus().Subscribe([&](bool f) { rig.Seen.push_back(f ? "focus" : "blur"); });
    auto quit = rig.Provider.AppQuit().Subscribe([&] { rig.Seen.push_back("quit"); });
    // Runs a frame before anything is queued, so that the component has started when the notices
    // arrive.
    rig.Engine.Step(Dt);

    // Both notices are delivered in one step, in the order they were queued, so "blur" comes
    // before "pause".
    rig.Engine.QueueFocus(false);
    rig.Engine.QueuePause(true);
    rig.Engine.Step(Dt);
    rig.Engine.QueuePause(false);
    rig.Engine.QueueFocus(true);
    rig.Engine.Step(Dt);

    EXPECT_EQ(rig.Seen, (std::vector<std::string>{"blur", "pause", "pause 2", "resume", "resume 2", "focus"}));
    rig.Seen.clear();
    rig.Engine.QueueQuit();
    rig.Engine.Step(Dt);
    EXPECT_EQ(rig.Seen, (std::vector<std::string>{"quit"}));
}

TEST(AppStateProviderBehaviourTest, UpdatedIsRaisedOncePerFrameAndRemovedHandlersStop) {
    ProviderRig rig;
    int updates = 0;
    // No frame has run yet, so the count of 5 includes the component's very first frame.
    auto sub = rig.Provider.Updated().Subscribe([&] { ++updates; });
    rig.Engine.RunFrames(5, Dt);
    EXPECT_EQ(updates, 5);
    sub.Dispose();
    rig.Engine.RunFrames(2, Dt);
    EXPECT_EQ(updates, 5);
}

TEST(AppStateProviderBehaviourTest, AFailingHandlerStopsTheLaterOnesForThatNotificationOnly) {
    ProviderRig rig;
    int later = 0;
    bool fail = true;
    // The exception leaves the event's raise before the second handler is reached, so that one
    // misses the pause. Both subscriptions survive, which the resume below shows.
    auto first = rig.Provider.AppPause().Subscribe([&](bool) {
        if (fail) throw Brackwell::Platform::InvalidOperation("disk gone");
    });
    auto second = rig.Provider.AppPause().Subscribe([&](bool) { ++later; });
    rig.Engine.Step(Dt); // app events reach started components
    Brackwell::Platform::LogCapture log;
    rig.Engine.QueuePause(true);
    rig.Engine.Step(Dt);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(log.Count(Brackwell::Platform::LogLevel::Error), 1) << "the engine's guard logs it";
    fail = false;
    rig.Engine.QueuePause(false);
    rig.Engine.Step(Dt);
    EXPECT_EQ(later, 1);
}

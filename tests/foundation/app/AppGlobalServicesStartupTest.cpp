/*
 * Starts the three app-global services through the startup object and checks what each one leaves
 * behind. The stored install time and session count show that two of them ran, and a pause shows
 * that play time is saved before handlers added later are called.
 */
#include <memory>

#include <gtest/gtest.h>

#include "tests/foundation/app/FakeAppState.hpp"
#include "foundation/app/AppGlobalServicesStartup.hpp"

using namespace Brackwell::Utils::App;

TEST(AppGlobalServicesStartupTest, RunStartsInstallTimeThenPlayTimeThenSessions) {
    AppTestRig rig;
    rig.Game->Set(1.0);
    auto install = std::make_shared<AppInstallDateTimeService>(rig.Prefs, "AppInstallTimestamp", rig.Wall);
    auto timer = std::make_shared<AppGlobalTimerService>(rig.Prefs, "SecondsPassedGlobal", rig.App, rig.App, rig.Game);
    auto session = std::make_shared<AppSessionService>(rig.Prefs, "SessionCount", rig.App, 5.0, rig.Wall, rig.Game);
    AppGlobalServicesStartup startup(install, timer, session);

    startup.Run();

    EXPECT_EQ(rig.Prefs->GetLong("AppInstallTimestamp", -1), ToUnixSeconds(rig.Wall->UtcNow()));
    EXPECT_EQ(rig.Prefs->GetInt("SessionCount", -1), 1);
    // The play-time flush must be the first pause handler: later handlers
    // (the save) see the seconds already stored.
    int storedWhenSecondHandlerRan = -1;
    // Subscribed after Run, so it is called after the services' handlers; -1 would mean that no
    // seconds had been stored by then.
    auto probe = rig.App->AppPause().Subscribe(
        [&](bool) { storedWhenSecondHandlerRan = rig.Prefs->GetInt("SecondsPassedGlobal", -1); });
    // The clock goes from 1 to 4, and only the 3 seconds since the timer was made count.
    rig.Game->Advance(3.0);
    rig.App->AppPause().Raise(true);
    EXPECT_EQ(storedWhenSecondHandlerRan, 3);
    EXPECT_EQ(rig.App->AppPause().HandlerCount(), 3u) << "timer, session, probe";
}

/*
 * Checks when a session counter starts a new app session, using two clocks the tests move by hand.
 * The count lives in the preferences; the wall clock measures how long a pause lasted, and the
 * game clock gives the seconds passed in the session. Pause and resume are raised through the fake
 * app state, and table-driven cases build a new rig each time so that no stored count carries
 * over.
 */
#include <chrono>
#include <limits>

#include <gtest/gtest.h>

#include "tests/foundation/app/FakeAppState.hpp"
#include "foundation/app/AppSessionService.hpp"

using namespace Brackwell::Utils::App;
using namespace std::chrono_literals;

namespace {

constexpr const char* Key = "SessionCount";

// The base class members are constructed before Service and destroyed after it, so the
// preferences, events and clocks it is given exist for its whole life. The 5.0 is the pause limit
// in minutes.
struct SessionRig : AppTestRig {
    AppSessionService Service{Prefs, Key, App, 5.0, Wall, Game};
    // The default of -1 shows that nothing was stored, which a real count cannot be confused with.
    int Stored() const { return Prefs->GetInt(Key, -1); }
};

} // namespace

TEST(AppSessionServiceTest, RunStartsAndCountsTheSession) {
    SessionRig rig;
    rig.Prefs->SetInt(Key, 6);
    rig.Game->Set(2.0);
    rig.Service.Run();
    EXPECT_EQ(rig.Stored(), 7);
    EXPECT_EQ(rig.Service.GetSessionNumber(), 7);
    rig.Game->Set(14.9);
    // 14.9 - 2.0 is 12.9 s, and the part second is dropped.
    EXPECT_EQ(rig.Service.GetSecondsPassedSession(), 12);
}

TEST(AppSessionServiceTest, AQueryBeforeRunStartsTheSessionAndRunKeepsIt) {
    {
        SessionRig rig;
        rig.Game->Set(3.0);
        EXPECT_EQ(rig.Service.GetSessionNumber(), 1);
        rig.Game->Set(8.0);
        rig.Service.Run();
        EXPECT_EQ(rig.Stored(), 1) << "Run does not count a second session";
        EXPECT_EQ(rig.Service.GetSecondsPassedSession(), 5) << "the session started at the query";
    }
    {
        // Asking for the seconds first, with nothing stored, must also start and save session 1.
        SessionRig rig;
        rig.Game->Set(3.0);
        EXPECT_EQ(rig.Service.GetSecondsPassedSession(), 0);
        EXPECT_EQ(rig.Stored(), 1);
    }
}

TEST(AppSessionServiceTest, ThePauseGapOnTheWallClockDecidesANewSession) {
    struct Case {
        const char* Name;
        std::chrono::milliseconds Away;
        bool NewSession;
    };
    const Case cases[] = {
        {"4 min 59 s", 4min + 59s, false},
        {"just under 5 min", 5min - 1ms, false},
        {"exactly 5 min", 5min, true},
        {"an hour", 1h, true},
        {"wall clock set back", -1h, false},
    };
    for (const auto& c : cases) {
        SessionRig rig;
        rig.Game->Set(1.0);
        rig.Service.Run();
        rig.Game->Set(20.5);
        rig.App->AppPause().Raise(true);
        // The gap is measured on this clock alone: 5 min less 1 ms stays in the session, 5 min
        // exactly starts a new one, and a clock set back gives a negative gap, which is below the
        // limit.
        rig.Wall->Advance(c.Away);
        rig.Game->Set(21.0); // the game clock barely moves while away
        rig.App->AppPause().Raise(false);
        // Without a new session the start stays at 1.0, so 30.0 - 1.0 gives 29. With one it moves
        // to the pause at 20.5, so 9.5 s is cut to 9.
        rig.Game->Set(30.0);

        EXPECT_EQ(rig.Service.GetSessionNumber(), c.NewSession ? 2 : 1) << c.Name;
        EXPECT_EQ(rig.Stored(), c.NewSession ? 2 : 1) << c.Name;
        // A new session counts from the game clock noted at the pause.
        EXPECT_EQ(rig.Service.GetSecondsPassedSession(), c.NewSession ? 9 : 29) << c.Name;
    }
}

TEST(AppSessionServiceTest, ASecondPauseKeepsTheFirstMoment) {
    SessionRig rig;
    rig.Service.Run();
    rig.Game->Set(10.0);
    rig.App->AppPause().Raise(true);
    rig.Wall->Advance(3min);
    rig.Game->Set(12.0);
    // If this pause replaced the first, the gap would be only 2 min and no new session would
    // start.
    rig.App->AppPause().Raise(true);
    rig.Wall->Advance(2min);
    rig.App->AppPause().Raise(false);
    rig.Game->Set(15.0);
    EXPECT_EQ(rig.Service.GetSessionNumber(), 2) << "5 min since the first pause";
    EXPECT_EQ(rig.Service.GetSecondsPassedSession(), 5) << "counted from the first pause's game clock";
}

TEST(AppSessionServiceTest, AResumeWithoutAPauseAndEventsAfterDisposeDoNothing) {
    SessionRig rig;
    rig.Service.Run();
    rig.Wall->Advance(1h);
    rig.App->AppPause().Raise(false);
    EXPECT_EQ(rig.Service.GetSessionNumber(), 1) << "resume without a pause";

    rig.App->AppPause().Raise(true);
    rig.Wall->Advance(6min);
    rig.App->AppPause().Raise(false);
    // Were the 6 min pause still remembered, this second resume would count session 3.
    rig.App->AppPause().Raise(false);
    EXPECT_EQ(rig.Service.GetSessionNumber(), 2) << "the pause is cleared by the first resume";

    rig.Service.Dispose();
    rig.App->AppPause().Raise(true);
    rig.Wall->Advance(1h);
    rig.App->AppPause().Raise(false);
    EXPECT_EQ(rig.Service.GetSessionNumber(), 2) << "after Dispose";
}

TEST(AppSessionServiceTest, TheCountStopsAtTheLargestIntInsteadOfOverflowing) {
    constexpr int high = std::numeric_limits<int>::max();
    // The first value has room for one last increment, the second has none. The 10 min pause below
    // then asks for one more session in both cases.
    for (int stored : {high - 1, high}) {
        SessionRig rig;
        rig.Prefs->SetInt(Key, stored);
        rig.Service.Run();
        EXPECT_EQ(rig.Service.GetSessionNumber(), high) << stored;
        EXPECT_EQ(rig.Stored(), high) << stored;
        rig.App->AppPause().Raise(true);
        rig.Wall->Advance(10min);
        rig.App->AppPause().Raise(false);
        EXPECT_EQ(rig.Service.GetSessionNumber(), high) << stored << ": a new session after a long pause";
    }
}

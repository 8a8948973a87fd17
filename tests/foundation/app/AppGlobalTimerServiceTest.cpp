/*
 * Checks how played seconds are counted from the game clock and written to the preferences. A
 * query adds the whole seconds since the last flush to the stored number, while a flush writes
 * them and keeps the fraction for later. Flushes come from the pause and focus events, which the
 * service hears only between Run and Dispose. Each test advances the clock, raises an event and
 * compares the stored number with the queried one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/foundation/app/FakeAppState.hpp"
#include "foundation/app/AppGlobalTimerService.hpp"

using namespace Brackwell::Utils::App;

namespace {

constexpr const char* Key = "SecondsPassedGlobal";

// The game clock is not at zero when the service is made.
struct LateStartRig : AppTestRig {
    // Starting at 10 shows that time before construction is left out; a service that read the
    // clock as an absolute value would be 10 seconds too high.
    LateStartRig() { Game->Set(10.0); }
};

struct TimerRig : LateStartRig {
    // Built after the base rig, so the clock already stands at 10 when the service takes its
    // starting point.
    AppGlobalTimerService Service{Prefs, Key, App, App, Game};
    // Returns -1 when nothing has been stored, which a stored 0 could not be confused with.
    int Stored() const { return Prefs->GetInt(Key, -1); }
};

} // namespace

TEST(AppGlobalTimerServiceTest, CountsFromConstructionOnTopOfTheStoredSeconds) {
    TimerRig rig;
    // Written after the service was made and still counted: 100 stored plus 3 whole seconds of
    // 3.9.
    rig.Prefs->SetInt(Key, 100);
    rig.Game->Advance(3.9);
    EXPECT_EQ(rig.Service.GetSecondsPassedGlobal(), 103);
}

TEST(AppGlobalTimerServiceTest, AFlushStoresWholeSecondsAndCarriesTheFraction) {
    TimerRig rig;
    rig.Service.Run();

    rig.Game->Advance(2.7);
    rig.App->AppPause().Raise(true);
    EXPECT_EQ(rig.Stored(), 2);
    EXPECT_EQ(rig.Service.GetSecondsPassedGlobal(), 2);

    rig.Game->Advance(0.2);
    rig.App->AppPause().Raise(true);
    EXPECT_EQ(rig.Stored(), 2) << "0.9 s since the last whole second store nothing";

    rig.Game->Advance(0.2);
    rig.App->AppPause().Raise(true);
    EXPECT_EQ(rig.Stored(), 3) << "the 0.7 s left at the first flush were carried: 1.1 s have passed";
    EXPECT_EQ(rig.Service.GetSecondsPassedGlobal(), 3);
}

TEST(AppGlobalTimerServiceTest, ARunOfFiveSecondsAddsFiveWhereverItPauses) {
    // With a first pause at 2.7 the first flush stores 2 and carries 0.7; the next 2.3 seconds
    // make that 3.0, so 5 are stored. Dropping the fraction would give 4.
    for (double firstPause : {0.5, 1.3, 2.7, 4.99}) {
        TimerRig rig;
        rig.Service.Run();
        rig.Game->Advance(firstPause);
        rig.App->AppFocus().Raise(false);
        rig.Game->Advance(5.0 - firstPause);
        rig.App->AppPause().Raise(true);
        EXPECT_EQ(rig.Stored(), 5) << "first pause at " << firstPause;
    }
}

TEST(AppGlobalTimerServiceTest, TheCountStopsAtTheLargestIntInsteadOfOverflowing) {
    constexpr int high = std::numeric_limits<int>::max();
    TimerRig rig;
    rig.Prefs->SetInt(Key, high - 3);
    rig.Service.Run();
    // The elapsed time fits an int by itself, but adding it to a stored value only 3 below the
    // maximum does not, so the sum has to be capped.
    rig.Game->Advance(1e9);
    EXPECT_EQ(rig.Service.GetSecondsPassedGlobal(), high);
    rig.App->AppPause().Raise(true);
    EXPECT_EQ(rig.Stored(), high);
    // A second flush from the maximum itself must neither wrap to a negative number nor change the
    // stored one.
    rig.Game->Advance(5);
    rig.App->AppPause().Raise(true);
    EXPECT_EQ(rig.Stored(), high);
    EXPECT_EQ(rig.Service.GetSecondsPassedGlobal(), high);
}

TEST(AppGlobalTimerServiceTest, OnlyPauseAndFocusLossFlush) {
    struct Case {
        const char* Name;
        void (*Raise)(FakeAppState&);
        bool Flushes;
    };
    const Case cases[] = {
        {"pause", [](FakeAppState& a) { a.AppPause().Raise(true); }, true},
        {"focus lost", [](FakeAppState& a) { a.AppFocus().Raise(false); }, true},
        {"resume", [](FakeAppState& a) { a.AppPause().Raise(false); }, false},
        {"focus gained", [](FakeAppState& a) { a.AppFocus().Raise(true); }, false},
        {"quit", [](FakeAppState& a) { a.AppQuit().Raise(); }, false},
    };
    for (const auto& c : cases) {
        TimerRig rig;
        rig.Service.Run();
        rig.Game->Advance(5.5);
        c.Raise(*rig.App);
        // Of the 5.5 seconds a flush stores 5, and an event that does not flush leaves the key
        // unset. The query gives 5 in both cases, so callers need not know whether a flush has
        // happened.
        EXPECT_EQ(rig.Stored(), c.Flushes ? 5 : -1) << c.Name;
        EXPECT_EQ(rig.Service.GetSecondsPassedGlobal(), 5) << c.Name;
    }
}

TEST(AppGlobalTimerServiceTest, NothingFlushesBeforeRunOrAfterDispose) {
    TimerRig rig;
    rig.Game->Advance(4);
    rig.App->AppPause().Raise(true);
    EXPECT_EQ(rig.Stored(), -1) << "before Run";

    rig.Service.Run();
    // Four seconds are still waiting here, so the check below also shows that Dispose itself does
    // not write them.
    rig.Service.Dispose();
    rig.App->AppPause().Raise(true);
    rig.App->AppFocus().Raise(false);
    EXPECT_EQ(rig.Stored(), -1) << "after Dispose";
    EXPECT_EQ(rig.App->AppPause().HandlerCount(), 0u);
    EXPECT_EQ(rig.App->AppFocus().HandlerCount(), 0u);
}

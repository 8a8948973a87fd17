/*
 * Checks the values the main provider adds to the common payload, using real app services over
 * clocks the test sets. The install moment is fixed when the rig starts, so the wall clock or a
 * stored timestamp must be set before that; moving the wall clock afterwards changes the days in
 * game but not the registration day. Session and total seconds follow the game clock instead.
 * Dates are also checked under a shifted local time zone, since they must stay in UTC.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/foundation/analytics/AnalyticsTestSupport.hpp"
#include "foundation/analytics/MainCommonPayloadProvider.hpp"

using namespace Brackwell::Utils::Analytics;
using namespace Brackwell::Utils::Analytics::Testing;
using namespace std::chrono_literals;
using Brackwell::Utils::App::UtcDateTime;

namespace {

class MainCommonPayloadProviderTest : public ::testing::Test {
protected:
    // Call this after Rig.Start: until then the three service pointers it passes on are empty.
    std::shared_ptr<MainCommonPayloadProvider> Provider() {
        return std::make_shared<MainCommonPayloadProvider>(Rig.Install, Rig.Session, Rig.GlobalTimer, WatchCount,
                                                           Rig.Wall, Rig.Reachability);
    }
    // Moves the wall clock, then fills an empty payload from a new provider. The services in the
    // rig stay the same, so the install moment and sessions carry over between calls.
    AnalyticsMessage PayloadAt(UtcDateTime now) {
        Rig.Wall->Set(now);
        AnalyticsMessage payload;
        Provider()->AddPayload(payload);
        return payload;
    }

    AppServicesRig Rig;
    std::shared_ptr<FixedWatchCount> WatchCount = std::make_shared<FixedWatchCount>();
};

// Puts the process in a far-off time zone for the test's length.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone) {
        // The old value is copied because a later setenv may invalidate the pointer from getenv.
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", zone, 1);
        // The C library takes up a changed TZ only when tzset runs, both here and on restore.
        tzset();
    }
    ~TimeZoneScope() {
        if (_old) {
            setenv("TZ", _old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set at all. The destructor then removes the variable, which is not the
    // same as setting it to an empty string.
    std::optional<std::string> _old;
};

} // namespace

TEST_F(MainCommonPayloadProviderTest, AddsEveryKeyInOrderWithItsType) {
    const UtcDateTime install = Utc(2026, 3, 14, 9, 26, 53) + 589ms;
    Rig.Wall->Set(install);
    Rig.Prefs->SetInt("SecondsPassedGlobal", 500);
    Rig.Start();
    // Gives 42 whole seconds for the session and 500 + 42 = 542 in total; the 0.9 is cut off, not
    // rounded.
    Rig.Game->Set(42.9);
    WatchCount->Count = 7;
    Rig.Reachability->SetReachable(false);

    // 26 hours are one full day and a started second one, hence 2 days in game.
    const auto payload = PayloadAt(install + 26h);
    EXPECT_EQ(payload.Keys(), (std::vector<std::string>{"session_count", "session_seconds", "reg_day", "reg_day_ts",
                                                        "days_in_game", "total_seconds", "total_reward", "has_internet"}));
    EXPECT_EQ(payload.Get<std::int32_t>("session_count"), 1);
    EXPECT_EQ(payload.Get<std::int32_t>("session_seconds"), 42);
    EXPECT_EQ(payload.Get<std::string>("reg_day"), "14.03.2026");
    EXPECT_EQ(payload.Get<std::int64_t>("reg_day_ts"), std::chrono::duration_cast<std::chrono::seconds>(
                                                           install.time_since_epoch()).count())
        << "reg_day_ts is a long of whole Unix seconds";
    EXPECT_EQ(payload.Get<std::int32_t>("days_in_game"), 2);
    EXPECT_EQ(payload.Get<std::int32_t>("total_seconds"), 542);
    EXPECT_EQ(payload.Get<std::int32_t>("total_reward"), 7);
    EXPECT_FALSE(payload.Get<bool>("has_internet"));
}

TEST_F(MainCommonPayloadProviderTest, DaysInGameCountsEveryStartedUtcDay) {
    const UtcDateTime install = Utc(2026, 12, 31, 23, 30);
    Rig.Wall->Set(install);
    Rig.Start();
    struct Case {
        const char* Name;
        UtcDateTime::duration SinceInstall;
        int Days;
    };
    // Counts 24-hour periods from the install moment, rounded up, and not calendar dates.
    // Installed at 23:30, the player is past midnight an hour later but still on day 1, and
    // exactly 24 hours is still 1. One second more starts day 2.
    const std::vector<Case> cases = {
        {"at the install instant", 0s, 0},
        {"a microsecond later", 1us, 1},
        {"one second later", 1s, 1},
        {"past midnight, same 24 hours", 1h, 1},
        {"exactly one day", 24h, 1},
        {"one day and one second", 24h + 1s, 2},
        {"thirty days", 30 * 24h, 30},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PayloadAt(install + c.SinceInstall).Get<std::int32_t>("days_in_game"), c.Days) << c.Name;
    }
}

TEST_F(MainCommonPayloadProviderTest, RegDayIsTheUtcDateWhateverTheLocalTimeZone) {
    TimeZoneScope farEast("Etc/GMT-14"); // local time is 14 hours ahead of UTC
    struct Case {
        UtcDateTime Install;
        const char* Day;
    };
    // At UTC+14 the first case is already 13:30 on 1 January locally, so formatting in local time
    // would give 01.01.2027.
    const std::vector<Case> cases = {
        {Utc(2026, 12, 31, 23, 30), "31.12.2026"},
        {Utc(2026, 12, 31, 23, 59, 59) + 999ms, "31.12.2026"},
        {Utc(2027, 1, 1), "01.01.2027"},
        {Utc(2028, 2, 29, 12), "29.02.2028"},
        {Utc(1970, 1, 1), "01.01.1970"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MainCommonPayloadProvider::FormatUtcDate(c.Install), c.Day);
    }
    Rig.Wall->Set(cases[0].Install);
    Rig.Start();
    EXPECT_EQ(PayloadAt(cases[0].Install + 1min).Get<std::string>("reg_day"), "31.12.2026");
}

TEST_F(MainCommonPayloadProviderTest, AStoredInstallTimeIsReportedAsStored) {
    // Stored before Start, so the install service finds this value and does not take the wall
    // clock's present time.
    Rig.Prefs->SetLong("AppInstallTimestamp", 1'798'759'800); // 2026-12-31 23:30:00 UTC
    Rig.Wall->Set(Utc(2027, 1, 3, 12));
    Rig.Start();
    // From 31 December 23:30 to 3 January 12:00 is 2 days and 12.5 hours, which rounds up to 3.
    const auto payload = PayloadAt(Utc(2027, 1, 3, 12));
    EXPECT_EQ(payload.Get<std::int64_t>("reg_day_ts"), 1'798'759'800);
    EXPECT_EQ(payload.Get<std::string>("reg_day"), "31.12.2026");
    EXPECT_EQ(payload.Get<std::int32_t>("days_in_game"), 3) << "two and a half days count as three";
}

/*
 * Checks where the install moment comes from and what is kept of it. On first use the service
 * reads the stored Unix seconds, or takes the wall clock's now and stores it when the value is
 * absent or unreadable. The moment is then held for the rest of the run, so later changes to the
 * clock or the store have no effect. Unreadable values are also logged as a warning.
 */
#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/foundation/app/FakeAppState.hpp"
#include "foundation/app/AppInstallDateTimeService.hpp"
#include "platform/core/Log.hpp"

using namespace Brackwell::Utils::App;
using Brackwell::Platform::LogCapture;
using Brackwell::Platform::LogLevel;
using namespace std::chrono_literals;

namespace {

constexpr const char* Key = "AppInstallTimestamp";

// The preferences and the clock belong to the base rig, so a test can set both before the service
// first reads them.
struct InstallRig : AppTestRig {
    AppInstallDateTimeService Service{Prefs, Key, Wall};
};

} // namespace

TEST(AppInstallDateTimeServiceTest, FirstLaunchStoresTruncatedSecondsAndKeepsTheExactMoment) {
    InstallRig rig;
    const UtcDateTime now = FromUnixSeconds(1'700'000'123) + 750ms;
    rig.Wall->Set(now);

    rig.Service.Run();

    // The number is kept as text, without the 750 ms. A later launch can therefore read back only
    // whole seconds, while this run still returns the exact moment.
    EXPECT_EQ(rig.Prefs->GetString(Key), "1700000123");
    EXPECT_EQ(rig.Service.GetAppInstallUtcDateTime(), now) << "the sub-second part stays for the run";
}

TEST(AppInstallDateTimeServiceTest, TheMomentIsTakenOncePerRun) {
    InstallRig rig;
    const UtcDateTime first = rig.Wall->UtcNow();
    EXPECT_EQ(rig.Service.GetAppInstallUtcDateTime(), first) << "a query before Run initialises";
    rig.Wall->Advance(1h);
    // Neither the hour that has passed nor this new stored value may show, because the query above
    // has already fixed the moment.
    rig.Prefs->SetLong(Key, 5);
    rig.Service.Run();
    EXPECT_EQ(rig.Service.GetAppInstallUtcDateTime(), first);
}

TEST(AppInstallDateTimeServiceTest, StoredValuesAreReadAndDamagedOnesReplacedByNow) {
    struct Case {
        const char* Name;
        std::function<void(Brackwell::Utils::Prefs::IPrefsService&)> Store;
        bool Damaged;
        std::int64_t Expected; // when not damaged
    };
    // Zero and negative numbers are valid moments, so neither can serve as a mark for a missing
    // value. Text must be a number to its end: 12x is rejected, not read as 12. An int under the
    // key counts as damaged too, although 42 would be a possible timestamp.
    const Case cases[] = {
        {"a stored moment", [](auto& p) { p.SetLong(Key, 1'600'000'000); }, false, 1'600'000'000},
        {"the epoch itself", [](auto& p) { p.SetLong(Key, 0); }, false, 0},
        {"before the epoch", [](auto& p) { p.SetLong(Key, -5); }, false, -5},
        {"the stored number one", [](auto& p) { p.SetLong(Key, 1); }, false, 1},
        {"text that is no number", [](auto& p) { p.SetString(Key, "abc"); }, true, 0},
        {"empty text", [](auto& p) { p.SetString(Key, ""); }, true, 0},
        {"a number with trailing text", [](auto& p) { p.SetString(Key, "12x"); }, true, 0},
        {"a value of another type", [](auto& p) { p.SetInt(Key, 42); }, true, 0},
    };
    for (const auto& c : cases) {
        InstallRig rig;
        c.Store(*rig.Prefs);
        LogCapture log;

        rig.Service.Run();

        // The manual clock has not moved since Run, so this is the same moment the service took.
        const UtcDateTime now = rig.Wall->UtcNow();
        if (c.Damaged) {
            EXPECT_EQ(rig.Service.GetAppInstallUtcDateTime(), now) << c.Name;
            // The replacement is written back, so the next launch finds a readable value. The
            // default of -1 matches none of the expected numbers, so a missing key cannot pass.
            EXPECT_EQ(rig.Prefs->GetLong(Key, -1), ToUnixSeconds(now)) << c.Name << ": now is stored";
            EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.Name;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "[AppInstallDateTimeService]")) << c.Name;
        } else {
            EXPECT_EQ(rig.Service.GetAppInstallUtcDateTime(), FromUnixSeconds(c.Expected)) << c.Name;
            EXPECT_EQ(rig.Prefs->GetLong(Key, -1), c.Expected) << c.Name << ": left as it was";
            EXPECT_EQ(log.Count(LogLevel::Warning), 0) << c.Name;
        }
    }
}

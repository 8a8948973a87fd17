/*
 * Drives the analytics trackers by hand-raised app events and a manual game clock, then reads what
 * reached the recording SDK. Each test builds its tracker over shared doubles, calls Run, raises
 * events, calls Dispose and counts the calls recorded. Events raised after Dispose, where a test
 * raises them, must add nothing, so the final counts cover both the reports wanted and the silence
 * required. Flushes land in the same call list as reports, which lets the tests show that a
 * tracker leaves sending to others.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/foundation/analytics/AnalyticsTestSupport.hpp"
#include "foundation/analytics/AppFocusStateTracker.hpp"
#include "foundation/analytics/AppPauseStateTracker.hpp"
#include "foundation/analytics/GameStartTracker.hpp"
#include "foundation/analytics/HealthCheckTracker.hpp"

using namespace Brackwell::Utils::Analytics;
using namespace Brackwell::Utils::Analytics::Testing;

namespace {

// Turns the recorded calls into names in call order. A call with an empty name stands for a flush
// here, so the result has one entry for each call, flushes included.
std::vector<std::string> Names(const Brackwell::Platform::RecordingAnalyticsSdk& sdk) {
    std::vector<std::string> names;
    for (const auto& call : sdk.Calls()) names.push_back(call.Name.empty() ? "<flush>" : call.Name);
    return names;
}

} // namespace

TEST(GameStartTracker, ReportsGameStartOnceWithNoParameters) {
    auto analytics = std::make_shared<RecordingAnalyticsService>();
    GameStartTracker tracker(analytics);
    tracker.Run();
    // Dispose comes before the reports are read, so a second report made while disposing would
    // also break the count of one.
    tracker.Dispose();
    const auto reports = analytics->Sdk->Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Name, "game_start");
    EXPECT_TRUE(reports[0].Params.Empty());
}

TEST(AppStateTrackers, ReportEachFocusAndPauseChangeUntilDisposed) {
    struct Case {
        const char* Event;
        const char* Key;
        bool Focus;
    };
    // The flag picks both the tracker under test and the event that feeds it; the remaining event
    // becomes the one the tracker must ignore.
    for (const Case c : {Case{"application_focus", "is_focused", true}, Case{"application_pause", "is_paused", false}}) {
        auto events = std::make_shared<ManualAppEvents>();
        auto analytics = std::make_shared<RecordingAnalyticsService>();
        std::unique_ptr<IAppStateTracker> tracker;
        if (c.Focus) {
            tracker = std::make_unique<AppFocusStateTracker>(events, analytics);
        } else {
            tracker = std::make_unique<AppPauseStateTracker>(events, analytics);
        }
        auto& source = c.Focus ? events->AppFocus() : events->AppPause();
        auto& other = c.Focus ? events->AppPause() : events->AppFocus();
        source.Raise(true); // before Run: nobody listens yet
        tracker->Run();
        source.Raise(false);
        source.Raise(true);
        // Wrong event for this tracker: a handler attached to both events would make a third
        // report here.
        other.Raise(false);
        tracker->Dispose();
        source.Raise(false);

        const auto reports = analytics->Sdk->Reports();
        // Of the five raises only the two on the tracker's own event between Run and Dispose
        // count. Their values, false then true, must arrive unchanged and in that order.
        ASSERT_EQ(reports.size(), 2u) << c.Event;
        EXPECT_EQ(reports[0].Name, c.Event);
        EXPECT_EQ(reports[0].Params, (AnalyticsMessage{{c.Key, false}})) << c.Event;
        EXPECT_EQ(reports[1].Params, (AnalyticsMessage{{c.Key, true}})) << c.Event;
        EXPECT_EQ(analytics->Sdk->FlushCount(), 0) << c.Event << " must not send the buffer";
        EXPECT_EQ(source.HandlerCount(), 0u) << c.Event << ": Dispose must remove the handler";
    }
}

TEST(HealthCheckTracker, ReportsEachFullMinuteOfGlobalPlayTime) {
    struct Case {
        const char* Name;
        int StoredSeconds;
        std::vector<double> FrameTimes;
        // Indexes into FrameTimes, not seconds: 2 means the third frame.
        std::vector<int> ReportedAtFrames;
    };
    // In the first run frame 2 is at 60 s, frame 5 at 120 s and frame 6 at 180 s. With 130 s
    // stored, frame 0 reports at once, and only once although two minutes are already full. The
    // next report comes at 130 + 60 = 190 s, which is frame 3; frame 2 stands at 189 s and stays
    // silent even though 180 has been passed.
    const std::vector<Case> cases = {
        {"a first run", 0, {0, 59.9, 60, 60.5, 119.9, 120, 180}, {2, 5, 6}},
        {"a returning player with 130 stored seconds", 130, {0, 0.5, 59.9, 60, 70}, {0, 3}},
    };
    for (const auto& c : cases) {
        AppServicesRig rig;
        rig.Prefs->SetInt("SecondsPassedGlobal", c.StoredSeconds);
        rig.Start();
        auto analytics = std::make_shared<RecordingAnalyticsService>();
        HealthCheckTracker tracker(rig.GlobalTimer, analytics, rig.Events);
        tracker.Run();
        std::vector<int> reportedAt;
        for (std::size_t i = 0; i < c.FrameTimes.size(); ++i) {
            rig.Game->Set(c.FrameTimes[i]);
            // The count is taken around a single frame, so a report is tied to the frame that
            // caused it; a flush would show up here too.
            const auto before = analytics->Sdk->Calls().size();
            rig.Events->Updated().Raise();
            if (analytics->Sdk->Calls().size() > before) reportedAt.push_back(static_cast<int>(i));
        }
        EXPECT_EQ(reportedAt, c.ReportedAtFrames) << c.Name;
        for (const auto& report : analytics->Sdk->Reports()) {
            EXPECT_EQ(report.Name, "healthcheck");
            EXPECT_TRUE(report.Params.Empty());
        }
        tracker.Dispose();
        // Far more than a minute after the last frame, so a tracker still listening would report
        // now.
        rig.Game->Set(1000);
        rig.Events->Updated().Raise();
        EXPECT_EQ(analytics->Sdk->Reports().size(), c.ReportedAtFrames.size()) << c.Name << ": reported after Dispose";
        EXPECT_EQ(Names(*analytics->Sdk).size(), c.ReportedAtFrames.size()) << "no flushes either";
    }
}

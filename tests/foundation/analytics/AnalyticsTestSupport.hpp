// Test doubles for the analytics tests: app events raised by hand, an
// analytics service that records into the recording SDK (deep copies and
// flushes in call order), and the app services over manual clocks and an
// in-memory preferences store.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "foundation/analytics/CommonAnalytics.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "foundation/analytics/IRewardedVideosWatchCountProvider.hpp"
#include "foundation/app/AppGlobalTimerService.hpp"
#include "foundation/app/AppInstallDateTimeService.hpp"
#include "foundation/app/AppSessionService.hpp"
#include "foundation/app/IAppFocusStateProvider.hpp"
#include "foundation/app/IAppPauseStateProvider.hpp"
#include "foundation/app/IGameLoopUpdateProvider.hpp"
#include "foundation/app/ManualGameClock.hpp"
#include "foundation/app/ManualWallClock.hpp"
#include "foundation/prefs/EnginePrefsService.hpp"
#include "platform/io/Reachability.hpp"
#include "platform/prefs/MemoryPrefsStore.hpp"
#include "platform/services/RecordingAnalyticsSdk.hpp"

namespace Brackwell::Utils::Analytics::Testing {

class ManualAppEvents : public App::IAppPauseStateProvider,
                        public App::IAppFocusStateProvider,
                        public App::IGameLoopUpdateProvider {
public:
    Platform::Event<bool>& AppPause() override { return _pause; }
    Platform::Event<bool>& AppFocus() override { return _focus; }
    Platform::Event<>& Updated() override { return _updated; }

private:
    Platform::Event<bool> _pause;
    Platform::Event<bool> _focus;
    Platform::Event<> _updated;
};

// Ends the pipeline in the recording SDK, the way the game's sink ends it in the real one.
class RecordingAnalyticsService : public IAnalyticsService {
public:
    explicit RecordingAnalyticsService(std::shared_ptr<Platform::RecordingAnalyticsSdk> sdk =
                                           std::make_shared<Platform::RecordingAnalyticsSdk>())
        : Sdk(std::move(sdk)) {}

    void ReportEvent(std::string_view key, const AnalyticsMessage* message) override {
        Sdk->Report(key, message ? *message : AnalyticsMessage());
    }
    void SendEventsBuffer() override { Sdk->Flush(); }

    std::shared_ptr<Platform::RecordingAnalyticsSdk> Sdk;
};

class FixedWatchCount : public IRewardedVideosWatchCountProvider {
public:
    int GetWatchCount() const override { return Count; }
    int Count = 0;
};

// The app-global services the common payload reads, over clocks the test moves.
struct AppServicesRig {
    std::shared_ptr<Platform::MemoryPrefsStore> Store = std::make_shared<Platform::MemoryPrefsStore>();
    std::shared_ptr<Prefs::EnginePrefsService> Prefs = std::make_shared<Prefs::EnginePrefsService>(Store);
    std::shared_ptr<ManualAppEvents> Events = std::make_shared<ManualAppEvents>();
    std::shared_ptr<App::ManualWallClock> Wall = std::make_shared<App::ManualWallClock>();
    std::shared_ptr<App::ManualGameClock> Game = std::make_shared<App::ManualGameClock>();
    std::shared_ptr<Platform::Reachability> Reachability = std::make_shared<Platform::Reachability>(true);

    std::shared_ptr<App::AppInstallDateTimeService> Install;
    std::shared_ptr<App::AppGlobalTimerService> GlobalTimer;
    std::shared_ptr<App::AppSessionService> Session;

    // Builds the services; the install moment is the wall clock's now.
    void Start() {
        Install = std::make_shared<App::AppInstallDateTimeService>(
            Prefs, std::string(CommonAnalytics::PrefsKeys::AppInstallTimestamp), Wall);
        GlobalTimer = std::make_shared<App::AppGlobalTimerService>(
            Prefs, std::string(CommonAnalytics::PrefsKeys::SecondsPassedGlobal), Events, Events, Game);
        Session = std::make_shared<App::AppSessionService>(
            Prefs, std::string(CommonAnalytics::PrefsKeys::SessionCount), Events, 5.0, Wall, Game);
        Install->Run();
        GlobalTimer->Run();
        Session->Run();
    }
};

inline App::UtcDateTime Utc(int year, unsigned month, unsigned day, int hours = 0, int minutes = 0, int seconds = 0) {
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} + std::chrono::hours{hours} +
           std::chrono::minutes{minutes} + std::chrono::seconds{seconds};
}

} // namespace Brackwell::Utils::Analytics::Testing

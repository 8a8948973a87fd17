// The library's analytics names: events, message keys and preference keys.
#pragma once

#include <string_view>

namespace Brackwell::Utils::Analytics {

// Holds every name as a constant, so the code that writes a name and the code that reads it cannot
// drift apart. The identifier and the text often differ, and the text is what leaves the program:
// renaming an identifier is harmless, while editing a string starts a new name in the reports or
// the preferences.
struct CommonAnalytics {
    struct Events {
        // Sent when the start request is accepted, which the stub service announces before the
        // reveal.
        static constexpr std::string_view RewardedVideoStartSucceeded = "reward_start_succeeded";
        static constexpr std::string_view RewardedVideoNotReady = "reward_not_available";
        // Easily confused with "reward_start_succeeded": this text belongs to the reveal, not to
        // the start request.
        static constexpr std::string_view RewardedVideoHasRevealed = "reward_start";
        static constexpr std::string_view RewardedVideoRevealFailed = "reward_start_failed";
        static constexpr std::string_view RewardedVideoClicked = "reward_clicked";
        // Despite its text, this is sent only for a video dismissed as Watched, not for one that
        // merely appeared.
        static constexpr std::string_view RewardedVideoWatched = "reward_shown";
        static constexpr std::string_view RewardedVideoCanceled = "reward_canceled";
        static constexpr std::string_view RewardedVideoLoadFailed = "reward_load_failed";
        static constexpr std::string_view GameStart = "game_start";
        static constexpr std::string_view AppStart = "app_start";
        static constexpr std::string_view AppPause = "application_pause";
        static constexpr std::string_view AppFocus = "application_focus";
        static constexpr std::string_view HealthCheck = "healthcheck";
    };

    // Keys inside an event's dictionary. They are views, so callers build a std::string from one
    // before using it as a key, as the focus and pause trackers do.
    struct Messages {
        static constexpr std::string_view IsPaused = "is_paused";
        static constexpr std::string_view IsFocused = "is_focused";
        static constexpr std::string_view HasInternet = "has_internet";
        static constexpr std::string_view SessionCount = "session_count";
        static constexpr std::string_view SessionSeconds = "session_seconds";
        static constexpr std::string_view TotalGameplaySeconds = "total_seconds";
        static constexpr std::string_view SoftCurrencyAmount = "current_soft";
        static constexpr std::string_view AppInstallDate = "reg_day";
        static constexpr std::string_view AppInstallTimestamp = "reg_day_ts";
        static constexpr std::string_view DaysAfterAppInstall = "days_in_game";
        static constexpr std::string_view RewardedVideoWatchCount = "total_reward";
        static constexpr std::string_view Placement = "placement";
        static constexpr std::string_view IsClicked = "is_clicked";
        static constexpr std::string_view AdNetwork = "ad_network";
        static constexpr std::string_view Message = "message";
        static constexpr std::string_view Attempt = "attempt";
        static constexpr std::string_view ErrorCode = "error_code";
        // The decorator adds this key to every event, so a caller's message should not use it for
        // anything else.
        static constexpr std::string_view CommonPayload = "common_payload";
    };

    // These name values that outlive a run. After a change of text the old value is no longer
    // found, and a count read with a default of 0 starts again from there.
    struct PrefsKeys {
        static constexpr std::string_view SecondsPassedGlobal = "SecondsPassedGlobal";
        static constexpr std::string_view AppInstallTimestamp = "AppInstallTimestamp";
        static constexpr std::string_view SessionCount = "SessionCount";
        static constexpr std::string_view RewardedVideosWatchCount = "RewardedVideosWatchCount";
    };
};

} // namespace Brackwell::Utils::Analytics

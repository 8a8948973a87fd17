// Doubles for upgrade rows: a level storage over reactive levels, the wallet's
// amount component, an analytics service that keeps copies of what it got,
// and a rewarded-video service whose videos end when the test says so.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ads/IRewardedVideoService.hpp"
#include "foundation/ads/RewardedVideoClickedEventArgs.hpp"
#include "foundation/ads/RewardedVideoDismissedEventArgs.hpp"
#include "foundation/ads/RewardedVideoHasRevealedEventArgs.hpp"
#include "foundation/ads/RewardedVideoLoadFailedEventArgs.hpp"
#include "foundation/ads/RewardedVideoRevealFailedEventArgs.hpp"
#include "foundation/ads/RewardedVideoStartRequestedEventArgs.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "shell/upgrades/IUpgradesLevelStorage.hpp"

namespace Brackwell::Dockmere::Upgrades::Testing {

// Replaces the services an upgrade presenter works with by in-memory ones that a test can set and
// inspect. Levels live in reactive properties, so whoever observes one sees both the changes a
// test makes and the presenter's upgrades. Analytics keeps its own copy of each event. A video
// goes through two steps, a start that may be refused and a Finish called by the test, which lets
// a test act while the video is open.
enum class TestUpgradeKind { StackCapacity = 0, MoveSpeed = 1 };

// Supplies the text that the row tests expect under "Name" in reported events. The views point at
// string literals, so they stay valid for the whole run.
constexpr std::string_view EnumName(TestUpgradeKind kind) {
    switch (kind) {
    case TestUpgradeKind::StackCapacity: return "StackCapacity";
    case TestUpgradeKind::MoveSpeed: return "MoveSpeed";
    }
    // Reached only for a value outside the two enumerators, which gives an empty name.
    return {};
}

class FakeLevelStorage : public IUpgradesLevelStorage<TestUpgradeKind> {
public:
    // A read-only view of the same property that Set and Upgrade write, so its holder follows
    // later changes.
    Platform::ReadOnlyReactiveProperty<int> GetLevelProp(TestUpgradeKind kind) override { return Prop(kind).AsReadOnly(); }
    int Upgrade(TestUpgradeKind kind) override {
        // Counts presenter upgrades only, as Set does not pass through here; tests use 0 to prove
        // that nothing was granted.
        ++UpgradeCalls;
        Prop(kind).SetValue(Prop(kind).Value() + 1);
        return Prop(kind).Value();
    }
    void Set(TestUpgradeKind kind, int level) { Prop(kind).SetValue(level); }
    int Level(TestUpgradeKind kind) { return Prop(kind).Value(); }

    int UpgradeCalls = 0;

private:
    // Creates the property at level 0 on first use, so Set, Level, Upgrade and GetLevelProp work
    // in any order. The property stays in its slot afterwards, and the returned reference remains
    // good as long as the storage lives.
    Platform::ReactiveProperty<int>& Prop(TestUpgradeKind kind) {
        auto& slot = _levels[kind];
        if (!slot) slot = std::make_unique<Platform::ReactiveProperty<int>>(0);
        return *slot;
    }
    std::map<TestUpgradeKind, std::unique_ptr<Platform::ReactiveProperty<int>>> _levels;
};

struct ReportedEvent {
    std::string Key;
    Utils::Analytics::AnalyticsMessage Message;
};

class RecordingAnalytics : public Utils::Analytics::IAnalyticsService {
public:
    void ReportEvent(std::string_view key, const Utils::Analytics::AnalyticsMessage* message) override {
        // The message arrives as a pointer the caller owns, so a clone is stored for reading after
        // the call. A null message is recorded as an empty one.
        Events.push_back({std::string(key), message ? message->Clone() : Utils::Analytics::AnalyticsMessage()});
    }
    void SendEventsBuffer() override {}

    std::vector<ReportedEvent> Events;
};

// Start answers Success while Available; the started video stays open until
// Finish raises its dismissal.
class ManualRewardedVideoService : public Utils::Ads::IRewardedVideoService {
public:
    using StartResult = Utils::Ads::RewardedVideoStartResult;
    using ShowResult = Utils::Ads::RewardedVideoShowResult;

    Platform::Event<const Utils::Ads::RewardedVideoStartRequestedEventArgs&>& RewardedVideoStartRequested() override {
        return _startRequested;
    }
    Platform::Event<const Utils::Ads::RewardedVideoHasRevealedEventArgs&>& RewardedVideoHasRevealed() override {
        return _revealed;
    }
    Platform::Event<const Utils::Ads::RewardedVideoRevealFailedEventArgs&>& RewardedVideoRevealFailed() override {
        return _revealFailed;
    }
    Platform::Event<const Utils::Ads::RewardedVideoClickedEventArgs&>& RewardedVideoClicked() override {
        return _clicked;
    }
    Platform::Event<const Utils::Ads::RewardedVideoDismissedEventArgs&>& RewardedVideoDismissed() override {
        return _dismissed;
    }
    Platform::Event<const Utils::Ads::RewardedVideoLoadFailedEventArgs&>& RewardedVideoLoadFailed() override {
        return _loadFailed;
    }

    // An open video makes the service unavailable, so a second start before Finish answers
    // NotReady.
    bool IsAvailable() const override { return Available && !Showing; }
    StartResult StartRewardedVideo(std::string_view placement) override {
        // Recorded before the answer is known, so refused starts appear in Placements too.
        Placements.emplace_back(placement);
        const StartResult result = IsAvailable() ? StartResult::Success : StartResult::NotReady;
        // Set before the event is raised, so a handler that asks IsAvailable already gets false.
        if (result == StartResult::Success) Showing = true;
        _startRequested.Raise(Utils::Ads::RewardedVideoStartRequestedEventArgs(this, std::string(placement), result));
        return result;
    }

    // Needs an earlier StartRewardedVideo, because the dismissal takes the last recorded
    // placement. Showing is cleared first, which lets a handler of the dismissal start the next
    // video.
    void Finish(ShowResult result) {
        Showing = false;
        _dismissed.Raise(Utils::Ads::RewardedVideoDismissedEventArgs(this, Placements.back(), result));
    }

    bool Available = true;
    bool Showing = false;
    std::vector<std::string> Placements;

private:
    Platform::Event<const Utils::Ads::RewardedVideoStartRequestedEventArgs&> _startRequested;
    // This class itself raises only the start request and the dismissal; the other events are
    // there because the interface asks for them.
    Platform::Event<const Utils::Ads::RewardedVideoHasRevealedEventArgs&> _revealed;
    Platform::Event<const Utils::Ads::RewardedVideoRevealFailedEventArgs&> _revealFailed;
    Platform::Event<const Utils::Ads::RewardedVideoClickedEventArgs&> _clicked;
    Platform::Event<const Utils::Ads::RewardedVideoDismissedEventArgs&> _dismissed;
    Platform::Event<const Utils::Ads::RewardedVideoLoadFailedEventArgs&> _loadFailed;
};

} // namespace Brackwell::Dockmere::Upgrades::Testing

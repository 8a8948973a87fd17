/*
 * Advances a playhead once per frame and calls the handlers of the markers it passes. While
 * enabled, a loop callback drives Step, which collects the due markers and gives each to Fire;
 * Play rewinds, and End finishes and raises _stopped. Handlers may call back into the player, so
 * Play and End both change _playId, and Step compares it to learn that its own run is over.
 */
#include "platform/timeline/TimelinePlayer.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/timeline/ITimelineSignalReceiver.hpp"

namespace Brackwell::Platform {

TimelinePlayer::TimelinePlayer(std::shared_ptr<const TimelineAsset> asset, bool playOnAwake)
    : _asset(std::move(asset)), _playOnAwake(playOnAwake) {}

// The copy starts idle: the loop callback is bound to the other player's address and must not be
// carried over.
TimelinePlayer::TimelinePlayer(const TimelinePlayer& other)
    : ComponentBase<TimelinePlayer>(other), _asset(other._asset), _playOnAwake(other._playOnAwake) {}

void TimelinePlayer::OnEnable() {
    _enabled = true;
    _phase = GetEngine().Loop().AddCallback(FramePhase::Timelines, "TimelinePlayer",
                                            [this] { Step(GetEngine().GetTime().DeltaTime()); });
    if (_playOnAwake && _asset) Play();
}

void TimelinePlayer::OnDisable() {
    // Cleared before Stop, so a _stopped listener that calls Play meets the inactive check.
    _enabled = false;
    _phase.Dispose();
    Stop();
}

void TimelinePlayer::Play() {
    if (!_asset) throw InvalidOperation("The timeline player has no timeline to play");
    if (!_enabled) throw InvalidOperation("The timeline player cannot play while inactive");
    ++_playId;
    _playing = true;
    _fresh = true;
    _time = 0;
}

void TimelinePlayer::Stop() {
    if (!_playing) return;
    End();
}

void TimelinePlayer::End() {
    // State is settled before listeners run, so a Play made from one is not undone afterwards.
    _playing = false;
    ++_playId;
    ErrorGuard::Run("TimelinePlayer", [&] { _stopped.Raise(); });
}

void TimelinePlayer::Step(float dt) {
    if (!_playing || !_asset) return;
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    // Keeps the asset alive while handlers run, as due points into its markers.
    auto asset = _asset;
    const double duration = asset->Duration();
    const double prev = _time;
    const double now = std::min<double>(prev + dt, duration);
    const bool fresh = _fresh;
    _fresh = false;
    _time = now;
    const auto play = _playId;
    // Markers past the end still fire once, at the end.
    std::vector<const TimelineMarker*> due;
    for (const auto& m : asset->Markers()) {
        const double at = std::min<double>(m.Time, duration);
        // The first step includes its start, so a marker at 0 fires. Later steps exclude theirs,
        // so a marker at exactly 0.5 fires in the step ending there and not again in the next.
        if ((fresh ? at >= prev : at > prev) && at <= now) due.push_back(&m);
    }
    std::stable_sort(due.begin(), due.end(), [duration](const TimelineMarker* a, const TimelineMarker* b) {
        return std::min<double>(a->Time, duration) < std::min<double>(b->Time, duration);
    });
    for (const auto* m : due) {
        // A receiver that restarted, stopped or deactivated the player ends this batch.
        if (_playId != play) return;
        Fire(m->Receiver);
    }
    if (_playId == play && now >= duration) End();
}

void TimelinePlayer::Fire(const std::string& receiver) {
    // Handlers are gathered first and run after the component loop, so one that changes the
    // object's components does not disturb it.
    std::vector<std::pair<std::string, std::function<void()>>> handlers;
    GameObject& object = GetGameObject();
    for (auto* r : object.GetComponents<ITimelineSignalReceiver>()) {
        auto* component = dynamic_cast<Component*>(r);
        const std::string tag = component ? component->TypeTag() : "TimelinePlayer";
        ErrorGuard::Run(tag, [&] {
            r->RegisterTimelineSignals([&](std::string name, std::function<void()> handler) {
                if (name == receiver && handler) {
                    handlers.emplace_back(tag, std::move(handler));
                }
            });
        });
    }
    if (handlers.empty()) {
        // insert reports false for a name already seen, which limits the warning to once per
        // signal.
        if (_warned.insert(receiver).second) {
            Log::Warning("[TimelinePlayer] No receiver for signal \"" + receiver + "\" on " + object.Name());
        }
        return;
    }
    for (auto& [tag, handler] : handlers) ErrorGuard::Run(tag, handler);
}

} // namespace Brackwell::Platform

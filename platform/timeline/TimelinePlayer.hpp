// The timeline player: a component that plays a timeline asset in the
// timelines phase on scaled time, calling the named signal receivers on its
// object as markers are crossed. A marker fires once per play; equal times
// fire in authored order; nothing fires inside Play. Every play ends with one
// Stopped raise: at the end of the asset (after the last marker, whether or
// not an end marker is authored), on Stop, or when the object is deactivated
// or destroyed, so a waiter never hangs.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/rx/Event.hpp"
#include "platform/timeline/TimelineAsset.hpp"

namespace Brackwell::Platform {

class TimelinePlayer : public ComponentBase<TimelinePlayer> {
public:
    TimelinePlayer() = default;
    explicit TimelinePlayer(std::shared_ptr<const TimelineAsset> asset, bool playOnAwake = false);
    // Copies the asset and settings, not the playback or the subscribers.
    TimelinePlayer(const TimelinePlayer& other);

    void SetAsset(std::shared_ptr<const TimelineAsset> asset) { _asset = std::move(asset); }
    const std::shared_ptr<const TimelineAsset>& Asset() const { return _asset; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }

    // Restarts from 0, also while playing. Throws InvalidOperation without an
    // asset or while the object is inactive.
    void Play();
    // Ends the play (raising Stopped) if one is running.
    void Stop();
    bool IsPlaying() const { return _playing; }
    double Time() const { return _time; }

    Disposable SubscribeStopped(std::function<void()> handler) { return _stopped.Subscribe(std::move(handler)); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Step(float dt);
    void Fire(const std::string& receiver);
    void End();

    std::shared_ptr<const TimelineAsset> _asset;
    bool _playOnAwake = false;
    bool _enabled = false; // between OnEnable and OnDisable
    bool _playing = false;
    bool _fresh = false;
    double _time = 0;
    std::uint64_t _playId = 0;
    std::set<std::string, std::less<>> _warned;
    Event<> _stopped;
    Disposable _phase;
};

} // namespace Brackwell::Platform

// The flight cut-scene of a departure area: a timeline player whose markers
// call the end receiver and the mid-flight receiver, a flight plane that is
// shown only while the flight plays and follows the flight path by the
// timeline's progress, and one take-off sound per aircraft skin.
//
// The flight ends at the end marker or, when the timeline has none (or is
// stopped, or its object goes inactive), when the player stops: whichever
// comes first, once, so a flight can never hang.
// Content: "Director" (a TimelinePlayer; the one on its own object when unset),
// "PlaneSkinToDepartureSound" (sound ids, one per skin index),
// "FlightPlane" (object) and "FlightPath" (a Spline), both optional.
#pragma once

#include <memory>
#include <vector>

#include "foundation/sounds/SoundIdAsset.hpp"
#include "foundation/sounds/SoundService.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/ReadOnlyReactiveProperty.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/spline/Spline.hpp"
#include "platform/timeline/ITimelineSignalReceiver.hpp"
#include "platform/timeline/TimelinePlayer.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureFlightTimeline : public Platform::ComponentBase<DepartureFlightTimeline>,
                                public Platform::ITimelineSignalReceiver,
                                public Platform::IInjectable {
public:
    static constexpr const char* CompletedReceiver = "Timeline_Internal_OnCompleted";
    static constexpr const char* PointReachReceiver = "Timeline_Internal_OnPointReach";

    DepartureFlightTimeline() = default;
    // A copy has the settings and none of the run-time state.
    DepartureFlightTimeline(const DepartureFlightTimeline& other)
        : ComponentBase(other), _director(other._director), _planeSkinToDepartureSound(other._planeSkinToDepartureSound),
          _flightPlane(other._flightPlane), _flightPath(other._flightPath) {}

    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<Utils::Sounds::SoundService> soundService) { _soundService = std::move(soundService); }

    Platform::ReadOnlyReactiveProperty<bool> IsPlayingProp() const { return _isPlayingProp.AsReadOnly(); }
    // InvalidOperation while a flight plays or without a timeline player.
    void Play(const DepartureAreaUpgrades& upgrades);
    Platform::Observable<Platform::Unit> OnPointReachAsObservable() const { return _pointSubject.AsObservable(); }

    void Timeline_Internal_OnCompleted();
    void Timeline_Internal_OnPointReach();
    void RegisterTimelineSignals(const Register& on) override;

    Platform::TimelinePlayer* Director() const;
    Platform::GameObject* FlightPlane() const { return _flightPlane.Get(); }
    // How many plane skins have a take-off sound.
    int DepartureSoundCount() const { return static_cast<int>(_planeSkinToDepartureSound.size()); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v);

private:
    void PlaceOnPath();

    Platform::Handle<Platform::TimelinePlayer> _director;
    std::vector<std::shared_ptr<const Utils::Sounds::SoundIdAsset>> _planeSkinToDepartureSound;
    Platform::Handle<Platform::GameObject> _flightPlane;
    Platform::Handle<Platform::Spline> _flightPath;

    std::shared_ptr<Utils::Sounds::SoundService> _soundService;
    Platform::ReactiveProperty<bool> _isPlayingProp{false};
    Platform::Subject<Platform::Unit> _pointSubject;
    Platform::Disposable _stoppedSubscription;
};

} // namespace Brackwell::Dockmere::Level::Departures

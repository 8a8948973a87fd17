/*
 * Plays one take-off at a time. Play shows the plane, starts the timeline player and requests the
 * skin's sound; Update then moves the plane along the path by the player's time, until
 * Timeline_Internal_OnCompleted hides it. The playing flag ties these together: it refuses a
 * second Play, gates Update and lets the end marker and the stop subscription both report one end
 * without a double effect.
 */
#include "level/departures/DepartureFlightTimeline.hpp"

#include <string>

#include "level/departures/DepartureSounds.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Transform.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, DepartureFlightTimeline, "DepartureFlightTimeline");

void DepartureFlightTimeline::Construct(Resolver& resolver) {
    Construct(resolver.TryResolve<Utils::Sounds::SoundService>());
}

TimelinePlayer* DepartureFlightTimeline::Director() const {
    if (auto* director = _director.Get()) return director;
    return GetGameObject().GetComponent<TimelinePlayer>();
}

void DepartureFlightTimeline::Awake() {
    if (auto* plane = _flightPlane.Get()) plane->SetActive(false);
}

void DepartureFlightTimeline::Play(const DepartureAreaUpgrades& upgrades) {
    if (_isPlayingProp.Value()) throw InvalidOperation("The flight timeline is already playing");
    TimelinePlayer* director = Director();
    if (!director) throw InvalidOperation("The flight timeline '" + GetGameObject().Name() + "' has no timeline player");
    // A live subscription is kept for later flights, so handlers do not pile up with each Play.
    if (_stoppedSubscription.IsDisposed()) {
        // A timeline without its end marker still ends the flight when it stops.
        _stoppedSubscription = director->SubscribeStopped([this] { Timeline_Internal_OnCompleted(); });
    }
    if (auto* plane = _flightPlane.Get()) plane->SetActive(true);
    // Set before the player starts, because Timeline_Internal_OnCompleted ignores an end reported
    // while the flag is false.
    _isPlayingProp.SetValue(true);
    try {
        director->Play();
    } catch (...) {
        // Ends the flight by the usual way, so the plane is hidden and a later Play is not
        // refused; the caller still gets the error.
        Timeline_Internal_OnCompleted();
        throw;
    }
    // Puts the plane on the path now instead of leaving it at its old place until the next Update.
    PlaceOnPath();
    const int skin = upgrades.GetAircraftSkinIndexProp().Value();
    // With three sounds, skins 0 to 2 pick an entry; skin 3 or -1 gives null, which TryPlay logs
    // as a warning while the flight goes on.
    const Utils::Sounds::SoundId* sound =
        skin >= 0 && skin < static_cast<int>(_planeSkinToDepartureSound.size()) ? _planeSkinToDepartureSound[skin].get() : nullptr;
    DepartureSounds::TryPlay(_soundService.get(), sound, "the take-off of skin " + std::to_string(skin));
}

void DepartureFlightTimeline::Timeline_Internal_OnCompleted() {
    if (!_isPlayingProp.Value()) return;
    // Hidden before the flag falls, so whoever reacts to the flag finds the plane already gone.
    if (auto* plane = _flightPlane.Get()) plane->SetActive(false);
    _isPlayingProp.SetValue(false);
}

void DepartureFlightTimeline::Timeline_Internal_OnPointReach() { _pointSubject.OnNext(Unit{}); }

void DepartureFlightTimeline::RegisterTimelineSignals(const Register& on) {
    on(CompletedReceiver, [this] { Timeline_Internal_OnCompleted(); });
    on(PointReachReceiver, [this] { Timeline_Internal_OnPointReach(); });
}

void DepartureFlightTimeline::PlaceOnPath() {
    auto* plane = _flightPlane.Get();
    const auto* path = _flightPath.Get();
    const TimelinePlayer* director = Director();
    if (!plane || !path || !director || !director->Asset()) return;
    const double duration = director->Asset()->Duration();
    // At 1.5 s of a 6 s timeline t is 0.25; a zero duration gives 1, the end of the path, instead
    // of a division by zero.
    const float t = duration > 0 ? static_cast<float>(director->Time() / duration) : 1.0f;
    plane->GetTransform().SetPosition(path->Position(t));
    plane->GetTransform().SetRotation(path->Rotation(t));
}

void DepartureFlightTimeline::Update() {
    if (_isPlayingProp.Value()) PlaceOnPath();
}

void DepartureFlightTimeline::OnDestroy() {
    // The handler captures this component, so it must be dropped before the component goes.
    _stoppedSubscription.Dispose();
    _pointSubject.OnCompleted();
}

template <class V>
void DepartureFlightTimeline::Fields(V& v) {
    v.Field("Director", _director)
        .Field("PlaneSkinToDepartureSound", _planeSkinToDepartureSound)
        .Field("FlightPlane", _flightPlane)
        .Field("FlightPath", _flightPath);
}

DOCKMERE_FIELDS(DepartureFlightTimeline);

} // namespace Brackwell::Dockmere::Level::Departures

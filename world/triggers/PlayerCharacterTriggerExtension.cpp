/*
 * Turns a player zone's occupancy into awaitable tasks by polling rather than by subscribing to
 * its events. Each public call wraps the zone in a handle and passes it to a coroutine, which
 * tests a condition and awaits the next frame while it fails. The handle is resolved again for
 * each test, because the zone may be destroyed between frames.
 */
#include "world/triggers/PlayerCharacterTriggerExtension.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/Handle.hpp"
#include "platform/tasks/Waits.hpp"

namespace Brackwell::Dockmere::Gameplay::Triggers {

namespace {

using Zone = Trigger<Player::PlayerCharacterMarker>;

// Each check fills its own buffer: nothing is shared between waits or frames.
bool HoldsStandingPlayer(const Platform::Handle<Zone>& zone) {
    const Zone* t = zone.Get();
    // With the zone gone this stays false, so WaitStanding keeps polling until ct is cancelled.
    if (!t) return false;
    const auto players = t->EnumerateEnteredObjects();
    return std::any_of(players.begin(), players.end(), [](const Player::PlayerCharacterMarker* p) { return !p->ShouldMove(); });
}

bool HoldsNoPlayer(const Platform::Handle<Zone>& zone) {
    const Zone* t = zone.Get();
    return !t || !t->HasEnteredObjects();
}

// Handle and token are taken by value so the coroutine keeps its own copies across suspensions.
Platform::Task<> WaitStanding(Platform::Handle<Zone> zone, Platform::CancellationToken ct) {
    while (!HoldsStandingPlayer(zone)) {
        auto frame = Platform::NextFrame(ct);
        co_await frame;
    }
}

Platform::Task<> WaitEmpty(Platform::Handle<Zone> zone, Platform::CancellationToken ct) {
    while (!HoldsNoPlayer(zone)) {
        auto frame = Platform::NextFrame(ct);
        co_await frame;
    }
}

} // namespace

Platform::Task<> PlayerCharacterTriggerExtension::WaitForStandingPlayerEnterAsync(Zone& trigger,
                                                                                 Platform::CancellationToken ct) {
    return WaitStanding(Platform::Handle<Zone>(trigger), std::move(ct));
}

Platform::Task<> PlayerCharacterTriggerExtension::WaitForPlayerExitAsync(Zone& trigger, Platform::CancellationToken ct) {
    return WaitEmpty(Platform::Handle<Zone>(trigger), std::move(ct));
}

} // namespace Brackwell::Dockmere::Gameplay::Triggers

/*
 * Keeps one repeating timer for each character in a zone and calls the caller's functions on
 * arrival, on ticks and on departure. Run connects the zone's enter and exit streams to a shared
 * ZoneState, where Arrive adds an entry with its timer and Leave removes it. Entries are matched
 * by the address of the ids component, so a second arrival of one already listed changes nothing.
 */
#include "level/stations/CharacterZoneTimers.hpp"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/rx/Observables.hpp"
#include "world/triggers/TriggerReactiveExtensions.hpp"

namespace Brackwell::Dockmere::Level {

using Gameplay::Characters::CharacterIdsProvider;
using Rx = Gameplay::Triggers::TriggerReactiveExtensions;

namespace {

// Must be owned by a shared_ptr, as Run does it, because Arrive takes a weak reference to the
// state for its timers.
struct ZoneState : std::enable_shared_from_this<ZoneState> {
    struct Entry {
        const CharacterIdsProvider* Key = nullptr;
        Platform::Handle<CharacterZoneTimers::Character> Character;
        Platform::Disposable Timer;
    };

    CharacterZoneTimers::Callbacks Callbacks;
    std::vector<Entry> Entries;
    Platform::Disposable EnterSubscription;
    Platform::Disposable ExitSubscription;
    bool Stopped = false;

    std::vector<Entry>::iterator Find(const CharacterIdsProvider* key) {
        return std::find_if(Entries.begin(), Entries.end(), [key](const Entry& e) { return e.Key == key; });
    }

    void Arrive(CharacterIdsProvider& ids) {
        if (Stopped || Find(&ids) != Entries.end()) return;
        CharacterZoneTimers::Character* character = CharacterZoneTimers::FindCharacter(ids);
        if (!character) return;
        const double period = Callbacks.Period(*character);
        Platform::Handle<CharacterZoneTimers::Character> handle(character);
        // The entry is listed before Enter is called, so a Leave made from inside that callback
        // finds it and the check after the subscription notices that it is gone.
        Entries.push_back(Entry{&ids, handle, Platform::Disposable()});
        if (Callbacks.Enter) Callbacks.Enter(handle);
        // The state owns the timers, so a strong reference in the timer's function would form a
        // cycle that keeps both alive.
        std::weak_ptr<ZoneState> weak = weak_from_this();
        const CharacterIdsProvider* key = &ids;
        auto timer = Platform::Interval(period).Subscribe([weak, key, handle](const std::int64_t&) {
            auto self = weak.lock();
            if (!self || self->Stopped) return;
            auto* served = handle.Get();
            // A character destroyed inside the zone may never report its exit.
            if (!served) {
                // The key is only compared as an address here, never dereferenced, so it can still
                // be used after the character has been destroyed.
                self->Leave(key);
                return;
            }
            self->Callbacks.Tick(*served);
        });
        // The enter callback may have let the character go already.
        if (auto it = Find(key); it != Entries.end() && !Stopped) {
            it->Timer = std::move(timer);
        } else {
            timer.Dispose();
        }
    }

    void Leave(const CharacterIdsProvider* key) {
        auto it = Find(key);
        if (it == Entries.end()) return;
        // The entry is taken out of the list before Exit is called, so a nested Leave for the same
        // key finds nothing and Exit runs once per entry.
        Entry entry = std::move(*it);
        Entries.erase(it);
        entry.Timer.Dispose();
        if (Callbacks.Exit) Callbacks.Exit(entry.Character);
    }

    // Ends the timers without calling Exit for the characters still listed. Stopped is set first,
    // so an arrival or tick that comes in during the disposal is ignored.
    void Stop() {
        if (Stopped) return;
        Stopped = true;
        EnterSubscription.Dispose();
        ExitSubscription.Dispose();
        auto entries = std::move(Entries);
        Entries.clear();
        for (auto& entry : entries) entry.Timer.Dispose();
    }
};

} // namespace

CharacterZoneTimers::Character* CharacterZoneTimers::FindCharacter(CharacterIdsProvider& ids) {
    return ids.GetGameObject().GetComponentInChildren<Character>();
}

Platform::Disposable CharacterZoneTimers::Run(Zone& zone, Callbacks callbacks) {
    if (!callbacks.Period || !callbacks.Tick) throw Platform::ArgumentNull("callbacks");
    auto state = std::make_shared<ZoneState>();
    state->Callbacks = std::move(callbacks);
    std::weak_ptr<ZoneState> weak = state;
    // Exits first, so one that a replayed entry's handler causes is heard.
    state->ExitSubscription = Rx::OnExitAsObservable(zone).Subscribe([weak](CharacterIdsProvider* const& ids) {
        if (auto self = weak.lock()) self->Leave(ids);
    });
    state->EnterSubscription = Rx::OnEnterAsObservable(zone, true).Subscribe([weak](CharacterIdsProvider* const& ids) {
        if (auto self = weak.lock(); self && ids) self->Arrive(*ids);
    });
    // This function holds the lasting strong reference to the state; the zone subscriptions hold
    // weak ones.
    return Platform::Disposable::Create([state] { state->Stop(); });
}

} // namespace Brackwell::Dockmere::Level

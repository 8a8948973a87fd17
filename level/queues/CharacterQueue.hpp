// A line of waiting places along a spline whose start is the head. Places are
// created on demand up to the capacity, spaced evenly so that a full line
// spans the whole spline, and removed only from the head; the places behind
// move up. Reservations are a separate count: a generator reserves one for
// each passenger it sends, the passenger claims a place when it arrives, and
// serving the head ends one reservation.
//
// The line is set up when the component is created (or at the first query of
// a queue whose object has not been activated yet), so generators can query
// it as soon as its station is registered.
//
// Content: "Spline" ({"ref": ...}, required), "Capacity" (at least 1, default 1).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "world/queues/CharacterPlace.hpp"
#include "level/queues/Queue.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/spline/Spline.hpp"
#include "world/queues/ICharacterQueue.hpp"

namespace Brackwell::Dockmere::Gameplay::Queues {

class CharacterQueue : public Platform::ComponentBase<CharacterQueue>, public ::Brackwell::Utils::Queue::ICharacterQueue {
public:
    using PlacePtr = std::shared_ptr<CharacterPlace>;

    CharacterQueue() = default;
    // A copy has its own line, reservations and streams.
    CharacterQueue(const CharacterQueue& other);

    void Awake() override;
    void OnDestroy() override;

    int Capacity() const { return _capacity; }
    // Places in the line, claimed or still waiting for their character.
    int Count() const override;
    int ReservedPlacesCount() const { return _reservedPlacesCount; }
    // The distance between neighbouring places along the spline.
    float Gap() const;

    bool HasPlaceToReserve() const override;
    bool TryReservePlace() override;
    void ReleaseReservedPlace() override;

    // The first place nobody holds, laid again on the path; else a new place
    // at the back (announced by OnEnqueueFreePlace); null when all capacity
    // places exist and are claimed.
    PlacePtr GetOrEnqueueEmptyPlace() override;
    // GetOrEnqueueEmptyPlace with the place claimed by the character.
    PlacePtr ClaimPlace(Characters::CharacterBase& character);

    PlacePtr GetFirst() const override;
    // Every place, head first.
    std::vector<PlacePtr> GetPlaces() const;
    // The line index of a place still in the line.
    std::optional<int> IndexOf(const CharacterPlace& place) const;

    // Removes the head place, moves every place behind it up one index and
    // ends one reservation (never going below none); null and no effect on
    // an empty line.
    PlacePtr DequeuePlace() override;

    // The world point at the spline's start.
    Platform::Vector3 GetHeadPosition() const;

    // Both complete when the queue is destroyed.
    Platform::Observable<PlacePtr> OnEnqueueFreePlaceAsObservable() const { return _onEnqueueFreePlace; }
    Platform::Observable<PlacePtr> OnDequeuePlaceAsObservable() const override { return _onDequeuePlace; }

    template <class V>
    void Fields(V& v);

private:
    void EnsureSetUp() const;
    Platform::Spline& Path() const;
    void Lay(CharacterPlace& place, int index) const;

    Platform::Handle<Platform::Spline> _spline;
    int _capacity = 1;

    mutable std::optional<Queue<CharacterPlace>> _queue;
    mutable float _gap = 0;
    int _reservedPlacesCount = 0;
    Platform::Subject<PlacePtr> _onEnqueueFreePlace;
    Platform::Subject<PlacePtr> _onDequeuePlace;
};

} // namespace Brackwell::Dockmere::Gameplay::Queues

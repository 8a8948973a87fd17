// What the harbour world's code asks of a character queue (the line of
// places in front of a counter, a gate or an equipment point, built with the
// level): its places, the head's removal, and the generators' reservations.
// The level's queue component implements it, so world code (equipment
// points, customer generators, blackboards and tasks) can use a queue without
// depending on the level.
#pragma once

#include <memory>

#include "platform/rx/Observable.hpp"
#include "world/queues/CharacterPlace.hpp"

namespace Brackwell::Utils::Queue {

class ICharacterQueue {
public:
    using PlacePtr = std::shared_ptr<::Brackwell::Dockmere::Gameplay::Queues::CharacterPlace>;

    virtual ~ICharacterQueue() = default;

    // Places in the line: claimed or still waiting for their character.
    virtual int Count() const = 0;
    // Reservations are below the capacity.
    virtual bool HasPlaceToReserve() const = 0;
    // Takes one reservation when one is left.
    virtual bool TryReservePlace() = 0;
    // Gives back a reservation that no passenger will use (never below none).
    virtual void ReleaseReservedPlace() = 0;

    // The first place nobody holds, else a new one at the back; null when
    // every place exists and is held.
    virtual PlacePtr GetOrEnqueueEmptyPlace() = 0;
    // The head place; null on an empty line.
    virtual PlacePtr GetFirst() const = 0;
    // Removes the head, moves everyone behind up and ends one reservation.
    virtual PlacePtr DequeuePlace() = 0;
    // The removed head, after the places behind it were laid again.
    virtual Platform::Observable<PlacePtr> OnDequeuePlaceAsObservable() const = 0;
};

} // namespace Brackwell::Utils::Queue

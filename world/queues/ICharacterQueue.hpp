// What the harbour world's code asks of a character queue (the line of
// places in front of a counter, a gate or an equipment point, built with the
// level): how many places it holds and the generators' reservations. The
// level's queue component implements it, so world code (equipment points,
// customer generators and blackboards) can refer to a queue without
// depending on the level.
#pragma once

namespace Brackwell::Utils::Queue {

class ICharacterQueue {
public:
    virtual ~ICharacterQueue() = default;

    // Places in the line: claimed or still waiting for their character.
    virtual int Count() const = 0;
    // Reservations are below the capacity.
    virtual bool HasPlaceToReserve() const = 0;
    // Takes one reservation when one is left.
    virtual bool TryReservePlace() = 0;
};

} // namespace Brackwell::Utils::Queue

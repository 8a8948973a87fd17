// What a passenger's blackboard and tasks see of a service counter, which is
// built with the level: the queue in front of it. The level's counter
// implements it, so the harbour world can hold one without depending on the level.
#pragma once

#include "world/queues/ICharacterQueue.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class IProductExchangerTarget {
public:
    virtual ~IProductExchangerTarget() = default;
    // The line of passengers at the counter (every counter has one).
    virtual ::Brackwell::Utils::Queue::ICharacterQueue& Queue() const = 0;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

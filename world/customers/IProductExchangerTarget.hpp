// What a passenger's blackboard and tasks see of a service counter, which is
// built with the level: the queue in front of it, what it hands out, and the
// exchange itself. The level's counter implements it, so the harbour world
// can hold one without depending on the level.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/queues/ICharacterQueue.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class IProductExchangerTarget {
public:
    // Told the service progress, 0 to 1; may be empty.
    using Progress = std::function<void(float)>;

    virtual ~IProductExchangerTarget() = default;
    // The line of passengers at the counter (every counter has one).
    virtual ::Brackwell::Utils::Queue::ICharacterQueue& Queue() const = 0;
    // What the counter hands out (the passenger's bubble shows it).
    virtual const std::shared_ptr<const Products::ProductPersistenceId>& OutProductId() const = 0;
    // Something to hand out and something the character carries that the counter takes.
    virtual bool CanExchange(const CharacterBase& character) const = 0;
    // Takes what the character hands in, waits the service time, hands the out products over.
    virtual Platform::Task<> ExchangeAsync(CharacterBase& character, Platform::CancellationToken ct, Progress progress) = 0;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters

// One part of a world object (a view, an animation, an interactable) that
// its flow initialises with the shared blackboard, runs, stops and clears.
#pragma once

#include <memory>

namespace Brackwell::Dockmere::Gameplay::World {

template <class T>
class IWorldObjectComponent {
public:
    virtual ~IWorldObjectComponent() = default;

    virtual void Init(std::shared_ptr<T> blackboard) = 0;
    virtual void Run() = 0;
    virtual void Stop() = 0;
    virtual void Clear() = 0;
};

} // namespace Brackwell::Dockmere::Gameplay::World

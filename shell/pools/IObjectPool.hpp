// A pool of inactive instances of one template: Pop hands one out (creating it
// when none is free), Push takes it back.
#pragma once

#include "platform/core/GameObject.hpp"

namespace Brackwell::Utils::Pools {

class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual Platform::GameObject& Pop(bool activateOnPop) = 0;
    virtual void Push(Platform::GameObject& obj) = 0;
};

} // namespace Brackwell::Utils::Pools

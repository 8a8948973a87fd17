// Popping an instance for one of its components.
#pragma once

#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/core/TypeName.hpp"
#include "shell/pools/IObjectPool.hpp"

namespace Brackwell::Utils::Pools::ObjectPoolExtension {

// The popped instance's first TComponent. Without one it throws
// InvalidOperation, and the instance stays out of the pool.
template <class TComponent>
TComponent& PopWithComponent(IObjectPool& pool, bool activateOnPop) {
    Platform::GameObject& instance = pool.Pop(activateOnPop);
    if (auto* component = instance.GetComponent<TComponent>()) return *component;
    throw Platform::InvalidOperation("'" + instance.Name() + "' has no " + Platform::ShortTypeName<TComponent>());
}

} // namespace Brackwell::Utils::Pools::ObjectPoolExtension

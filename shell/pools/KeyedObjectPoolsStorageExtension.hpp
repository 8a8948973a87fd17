// Pop and Push through a keyed storage in one call.
#pragma once

#include "shell/pools/IKeyedObjectPoolsStorage.hpp"

namespace Brackwell::Utils::Pools::KeyedObjectPoolsStorageExtension {

template <class T>
Platform::GameObject& Pop(IKeyedObjectPoolsStorage<T>& storage, const T& key, bool activateOnPop) {
    return storage.Get(key).Pop(activateOnPop);
}

template <class T>
void Push(IKeyedObjectPoolsStorage<T>& storage, const T& key, Platform::GameObject& obj) {
    storage.Get(key).Push(obj);
}

} // namespace Brackwell::Utils::Pools::KeyedObjectPoolsStorageExtension

// One object pool per key, made the first time the key is asked for.
#pragma once

#include "shell/pools/IObjectPool.hpp"

namespace Brackwell::Utils::Pools {

template <class T>
class IKeyedObjectPoolsStorage {
public:
    virtual ~IKeyedObjectPoolsStorage() = default;
    virtual IObjectPool& Get(const T& key) = 0;
};

} // namespace Brackwell::Utils::Pools

// A keyed pool storage that lives on a scene object (a pool behaviour), as a
// service the container can hand out: it forwards to the object while it
// lives and fails with ObjectDisposed once it is gone, so a service never
// reaches into a destroyed scene.
#pragma once

#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Handle.hpp"
#include "shell/pools/IKeyedObjectPoolsStorage.hpp"

namespace Brackwell::Utils::Pools {

template <class T>
class SceneKeyedObjectPoolsStorage final : public IKeyedObjectPoolsStorage<T> {
public:
    // Throws ArgumentNull when the handle names no live object.
    explicit SceneKeyedObjectPoolsStorage(Platform::Handle<IKeyedObjectPoolsStorage<T>> pools)
        : _pools(std::move(pools)) {
        if (!_pools.IsAlive()) throw Platform::ArgumentNull("pools");
    }

    IObjectPool& Get(const T& key) override {
        IKeyedObjectPoolsStorage<T>* pools = _pools.Get();
        if (!pools) throw Platform::ObjectDisposed("The scene object holding these pools no longer exists");
        return pools->Get(key);
    }

private:
    Platform::Handle<IKeyedObjectPoolsStorage<T>> _pools;
};

} // namespace Brackwell::Utils::Pools

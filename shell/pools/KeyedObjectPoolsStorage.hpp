// Keyed pools over one parent: a key's pool is made at its first Get from the
// template the lookup names for it. A lookup that throws makes no pool, so
// the next Get of that key asks (and fails) again.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "shell/pools/IKeyedObjectPoolsStorage.hpp"
#include "shell/pools/ObjectPool.hpp"
#include "shell/pools/PoolKeyTraits.hpp"

namespace Brackwell::Utils::Pools {

template <class T>
class KeyedObjectPoolsStorage final : public IKeyedObjectPoolsStorage<T> {
public:
    // The key's template; throws (KeyNotFound) for a key it cannot serve.
    using TemplateLookup = std::function<Platform::GameObject&(const T&)>;

    KeyedObjectPoolsStorage(Platform::GameObject& parent, TemplateLookup lookup)
        : _parent(parent), _lookup(std::move(lookup)) {
        if (!_lookup) throw Platform::ArgumentNull("lookup: a keyed pool storage needs a template lookup");
    }

    IObjectPool& Get(const T& key) override {
        if (auto it = _pools.find(key); it != _pools.end()) return *it->second;
        Platform::GameObject& objectTemplate = _lookup(key);
        Platform::GameObject* parent = _parent.Get();
        if (!parent) throw Platform::ObjectDisposed("The parent of the keyed pools no longer exists");
        auto pool = std::make_unique<ObjectPool>(objectTemplate, *parent);
        ObjectPool& ref = *pool;
        _pools.emplace(key, std::move(pool));
        return ref;
    }

    std::size_t PoolCount() const { return _pools.size(); }

private:
    Platform::Handle<Platform::GameObject> _parent;
    TemplateLookup _lookup;
    std::unordered_map<T, std::unique_ptr<ObjectPool>, PoolKeyHash<T>, PoolKeyEqual<T>> _pools;
};

} // namespace Brackwell::Utils::Pools

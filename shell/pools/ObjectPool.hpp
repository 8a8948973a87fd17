// The free instances of one template, held inactive under a parent and handed
// out last in, first out. New instances are copies made by the engine's
// Instantiate under that parent: the scene hooks inject each copy from the
// container that owns the place it lands in (the pool's own) before it wakes.
// Pools never destroy instances; one destroyed while pooled is skipped.
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "shell/pools/IObjectPool.hpp"

namespace Brackwell::Utils::Pools {

class ObjectPool final : public IObjectPool {
public:
    ObjectPool(Platform::GameObject& objectTemplate, Platform::GameObject& parent);

    // Takes the most recently pushed live instance, or creates one (inactive,
    // the template's own active flag left as it was); then sets it active as
    // asked. Throws ObjectDisposed when it must create one and the template
    // or the parent is gone.
    Platform::GameObject& Pop(bool activateOnPop) override;
    // Deactivates the object, moves it under the parent and keeps it. An
    // object already in the pool is left there and an error is logged, so it
    // cannot be handed out twice. Throws ObjectDisposed once the parent is gone.
    void Push(Platform::GameObject& obj) override;

    // Free instances held, dead ones included until a Pop passes them.
    std::size_t FreeCount() const { return _free.size(); }
    Platform::GameObject* Template() const { return _template.Get(); }
    Platform::GameObject* Parent() const { return _parent.Get(); }

private:
    struct Entry {
        Platform::Handle<Platform::GameObject> Object;
        // The object's life block, which the handle keeps alive: a key that
        // no later object can share, even at the same address.
        const void* Identity;
    };

    Platform::GameObject* TakeFree();
    Platform::GameObject& Create();

    Platform::Handle<Platform::GameObject> _template;
    Platform::Handle<Platform::GameObject> _parent;
    std::vector<Entry> _free;
    std::unordered_set<const void*> _pooled;
};

} // namespace Brackwell::Utils::Pools

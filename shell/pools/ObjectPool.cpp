/*
 * Keeps two records of the free instances in step: _free is the stack that sets the order, and
 * _pooled is the set of identities that exposes a second push. Pop first drains _free through
 * TakeFree and turns to Create only when nothing usable is left, while Push adds to both. Pushing
 * A, then B, makes the next Pop return B.
 */
#include "shell/pools/ObjectPool.hpp"

#include "foundation/extensions/TypeTaggedLogger.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::Pools {

using Platform::GameObject;

ObjectPool::ObjectPool(GameObject& objectTemplate, GameObject& parent) : _template(objectTemplate), _parent(parent) {}

GameObject& ObjectPool::Pop(bool activateOnPop) {
    GameObject* instance = TakeFree();
    if (!instance) instance = &Create();
    instance->SetActive(activateOnPop);
    return *instance;
}

GameObject* ObjectPool::TakeFree() {
    while (!_free.empty()) {
        Entry entry = std::move(_free.back());
        _free.pop_back();
        // The identity goes even when the object proves dead, so _pooled matches _free at each
        // step. A live object must leave the set too, or its next Push would be ignored as a
        // duplicate.
        _pooled.erase(entry.Identity);
        GameObject* object = entry.Object.Get();
        // Destroyed (or about to be, at the end of this frame) while it waited here.
        if (object && !object->IsDestroyRequested()) return object;
    }
    return nullptr;
}

GameObject& ObjectPool::Create() {
    GameObject* objectTemplate = _template.Get();
    if (!objectTemplate) throw Platform::ObjectDisposed("The pool's template no longer exists");
    GameObject* parent = _parent.Get();
    if (!parent) throw Platform::ObjectDisposed("The parent of the pool of '" + objectTemplate->Name() + "' no longer exists");
    // The copy is made from an inactive template so that it starts inactive,
    // injected but not yet awake; the template gets its own flag back.
    const bool wasActive = objectTemplate->ActiveSelf();
    // Instantiate can throw, so the flag is put back on both paths; otherwise a failed copy would
    // leave the template inactive.
    objectTemplate->SetActive(false);
    GameObject* copy = nullptr;
    try {
        copy = &objectTemplate->GetEngine().Instantiate(*objectTemplate, parent);
    } catch (...) {
        objectTemplate->SetActive(wasActive);
        throw;
    }
    objectTemplate->SetActive(wasActive);
    return *copy;
}

void ObjectPool::Push(GameObject& obj) {
    const void* identity = obj.LifeBlock().get();
    if (_pooled.contains(identity)) {
        Logging::TypeTaggedLogger<ObjectPool>::SelfLogError("'" + obj.Name() +
                                                            "' is already in the pool; the second push is ignored");
        return;
    }
    // The parent is looked up before the object is touched, so a failed Push leaves it active and
    // placed as it was.
    GameObject* parent = _parent.Get();
    if (!parent) throw Platform::ObjectDisposed("The parent of the pool of '" + obj.Name() + "' no longer exists");
    obj.SetActive(false);
    obj.SetParent(parent);
    _free.push_back({Platform::Handle<GameObject>(obj), identity});
    _pooled.insert(identity);
}

} // namespace Brackwell::Utils::Pools

/*
 * Forwards Pop and Push to an ObjectPool that is built on the first call to either, with this
 * object as the parent of the free instances.
 */
#include "shell/pools/ObjectPoolBehaviour.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Utils::Pools {

DOCKMERE_REGISTER(Component, ObjectPoolBehaviour, "ObjectPoolBehaviour");

template <class V>
void ObjectPoolBehaviour::Fields(V& v) {
    v.Field("Template", _template, Platform::FieldRule::Required());
}

DOCKMERE_FIELDS(ObjectPoolBehaviour);

ObjectPool& ObjectPoolBehaviour::Pool() {
    // The template is checked only while the pool is being built, so a first Push without one
    // throws as well. Later, a vanished template matters only when ObjectPool has to make a new
    // copy.
    if (!_pool) {
        Platform::GameObject* objectTemplate = _template.Get();
        if (!objectTemplate) {
            throw Platform::InvalidOperation("The object pool on '" + GetGameObject().Name() + "' has no template");
        }
        _pool = std::make_unique<ObjectPool>(*objectTemplate, GetGameObject());
    }
    return *_pool;
}

Platform::GameObject& ObjectPoolBehaviour::Pop(bool activateOnPop) { return Pool().Pop(activateOnPop); }

void ObjectPoolBehaviour::Push(Platform::GameObject& obj) { Pool().Push(obj); }

} // namespace Brackwell::Utils::Pools

// A scene object that pools copies of one template (content field
// "Template"), holding the free ones under itself. Its pool is made at first
// use; the copies are injected by the container that owns this object's place.
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "shell/pools/IObjectPool.hpp"
#include "shell/pools/ObjectPool.hpp"

namespace Brackwell::Utils::Pools {

class ObjectPoolBehaviour : public Platform::ComponentBase<ObjectPoolBehaviour>, public IObjectPool {
public:
    ObjectPoolBehaviour() = default;
    // A copy pools the same template but starts with no instances of its own.
    ObjectPoolBehaviour(const ObjectPoolBehaviour& other) : ComponentBase(other), _template(other._template) {}

    template <class V>
    void Fields(V& v);

    // Throws InvalidOperation when no template is set.
    Platform::GameObject& Pop(bool activateOnPop) override;
    void Push(Platform::GameObject& obj) override;

private:
    ObjectPool& Pool();

    Platform::TemplateRef _template;
    std::unique_ptr<ObjectPool> _pool;
};

} // namespace Brackwell::Utils::Pools

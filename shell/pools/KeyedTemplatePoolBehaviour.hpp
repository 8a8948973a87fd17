// A scene object holding one pool per key (content field "Bindings", a list
// of TemplateBinding), the free instances under itself. The template of a key
// is the first binding's with an equal key; a key with none fails with
// KeyNotFound "Can't find {0} binding" every time it is asked for.
//
// Concrete pools name themselves as the base of ComponentBase, so they clone
// as their own type:
//     class VfxPool : public ComponentBase<VfxPool, KeyedTemplatePoolBehaviour<VfxIdRef>> {};
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/pools/IKeyedObjectPoolsStorage.hpp"
#include "shell/pools/KeyedObjectPoolsStorage.hpp"
#include "shell/pools/PoolKeyTraits.hpp"
#include "shell/pools/TemplateBinding.hpp"

namespace Brackwell::Utils::Pools {

template <class T>
class KeyedTemplatePoolBehaviour : public Platform::Component, public IKeyedObjectPoolsStorage<T> {
public:
    template <class V>
    void Fields(V& v) { v.Field("Bindings", _bindings); }

    const std::vector<TemplateBinding<T>>& Bindings() const { return _bindings; }

    // The storage is made at first use, with this object as the parent.
    IObjectPool& Get(const T& key) override {
        if (!_storage) {
            _storage = std::make_unique<KeyedObjectPoolsStorage<T>>(
                this->GetGameObject(), [this](const T& k) -> Platform::GameObject& { return FindTemplate(k); });
        }
        return _storage->Get(key);
    }

protected:
    KeyedTemplatePoolBehaviour() = default;
    // A copy has the same bindings and no pools of its own.
    KeyedTemplatePoolBehaviour(const KeyedTemplatePoolBehaviour& other)
        : Component(other), _bindings(other._bindings) {}

private:
    Platform::GameObject& FindTemplate(const T& key) const {
        for (const auto& binding : _bindings) {
            if (!PoolKeyTraits<T>::Equal(binding.Key, key)) continue;
            Platform::GameObject* objectTemplate = binding.Template.Get();
            if (!objectTemplate) {
                throw Platform::ObjectDisposed("The template bound to " + PoolKeyTraits<T>::ToText(key) +
                                               " no longer exists");
            }
            return *objectTemplate;
        }
        throw Platform::KeyNotFound("Can't find " + PoolKeyTraits<T>::ToText(key) + " binding");
    }

    std::vector<TemplateBinding<T>> _bindings;
    std::unique_ptr<KeyedObjectPoolsStorage<T>> _storage;
};

} // namespace Brackwell::Utils::Pools

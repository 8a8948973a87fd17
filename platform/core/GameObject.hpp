// A scene object: name, active flags, parent and ordered children, components
// in add order, its transform and its scene. Objects are created and owned by
// a scene (or the kept bucket, or the template store); hold a Handle to keep
// a reference across frames.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/ComponentCast.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Transform.hpp"

namespace Brackwell::Platform {

class Engine;
class Scene;

class GameObject final : public Tracked {
    // Only scenes and the engine create objects; the key lets them use make_unique.
    class CreationKey {
        friend class Scene;
        friend class Engine;
        CreationKey() = default;
    };

public:
    GameObject(CreationKey, std::string name, Scene& scene);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Activating runs Awake (first time) and OnEnable in the call, pre-order;
    // deactivating runs OnDisable in pre-order.
    void SetActive(bool active);

    GameObject* Parent() const { return _parent; }
    // Moves under parent (null: a root of this object's scene), at the end of
    // its children. Moving into a parent of another scene moves the subtree there.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    GameObject& Child(std::size_t index) const { return *_children.at(index); }
    std::vector<GameObject*> Children() const;
    // Position among siblings (or among the scene's roots).
    std::size_t SiblingIndex() const;
    // The first direct child with the name, or null.
    GameObject* FindChild(std::string_view name) const;

    Scene& GetScene() const { return *_scene; }
    Engine& GetEngine() const;
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    // True once Destroy was called (with no delay) and until it is freed.
    bool IsDestroyRequested() const { return _destroyRequested; }

    // Cancelled in the destruction batch, after OnDestroy.
    CancellationToken DestroyToken();
    // Disposed in the destruction batch, after the destroy token is cancelled.
    // Disposed at once if the object is already past that point.
    void AddDisposable(Disposable disposable);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        AttachComponent(std::move(owned));
        return ref;
    }

    template <class T>
    T& GetOrAddComponent() {
        if (T* found = GetComponent<T>()) return *found;
        return AddComponent<T>();
    }

    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components.at(index); }

    // First T in add order; T may be an interface.
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components) {
            if (auto* t = ComponentCast<T>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components) {
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        }
        return out;
    }

    // This object, then its parents upward; inactive objects are skipped
    // unless includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->_parent) {
            if (!includeInactive && !o->_activeInHierarchy) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // This object, then its subtree in pre-order (children in sibling order).
    // Inactive objects and their subtrees are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : _children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    // Every T on this object and its subtree: depth-first, parent first, in
    // sibling order; active objects only unless includeInactive.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto& c : _components) {
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        }
        for (auto& child : _children) child->CollectInChildren(out, includeInactive);
    }

    void AttachComponent(std::unique_ptr<Component> component);
    // The list that owns this object: the parent's children or the scene's roots.
    std::vector<std::unique_ptr<GameObject>>& OwnerList() const;
    std::unique_ptr<GameObject> DetachFromOwner();
    void SetSceneRecursive(Scene& scene);
    // Whether a child of this object (or a root, for null) would be active.
    bool ParentAllowsActive() const;

    std::string _name;
    Scene* _scene;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Transform _transform{*this};
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyRequested = false;
    bool _tornDown = false;
    std::unique_ptr<CancellationTokenSource> _destroySource;
    CompositeDisposable _disposables;
};

// Hands the disposable to the object: it is disposed when the object is destroyed.
void AddTo(Disposable&& disposable, GameObject& owner);

} // namespace Brackwell::Platform

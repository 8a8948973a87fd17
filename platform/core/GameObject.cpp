/*
 * Implements the object tree: each object is owned by a unique_ptr in its parent's child list or,
 * for a root, in its scene's list. Reparenting takes that pointer out of one list and puts it in
 * another, so the object keeps its address and components. Changes to activity, components and
 * structure are passed to the engine through callbacks and version counters.
 */
#include "platform/core/GameObject.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Scene.hpp"

namespace Brackwell::Platform {

GameObject::GameObject(CreationKey, std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene) {}

GameObject::~GameObject() {
    MarkDead();
    // Children first, then components in reverse add order, so a destructor
    // never sees its own object half gone.
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

Engine& GameObject::GetEngine() const { return _scene->GetEngine(); }

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Only the object's own flag changes here; _activeInHierarchy is left to the engine call
    // below.
    _activeSelf = active;
    GetEngine().OnActiveChanged(*this);
}

bool GameObject::ParentAllowsActive() const {
    // A root has no parent to ask, so its scene being live stands in for an active parent.
    return _parent ? _parent->_activeInHierarchy : _scene->IsLive();
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(_children.size());
    for (auto& c : _children) out.push_back(c.get());
    return out;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::OwnerList() const {
    return _parent ? _parent->_children : _scene->_roots;
}

std::size_t GameObject::SiblingIndex() const {
    auto& list = OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    // Gives the list's size if the object is not in its owner's list.
    return static_cast<std::size_t>(it - list.begin());
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto& c : _children) {
        if (c->_name == name) return c.get();
    }
    return nullptr;
}

// The returned pointer is the object's only owner until it is put in another list; dropping it
// destroys the subtree. The object must be in its owner's list, as the search result is used
// unchecked.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& list = OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    ++GetEngine()._structureVersion;
    // Cleared only after OwnerList() has used it to find the list.
    _parent = nullptr;
    _transform.MarkDirty();
    return self;
}

void GameObject::SetSceneRecursive(Scene& scene) {
    _scene = &scene;
    for (auto& c : _children) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Walks up from the new parent. With A above B, A.SetParent(B) visits B, then A, and throws;
    // otherwise the two would own each other.
    for (GameObject* p = parent; p; p = p->_parent) {
        if (p == this) throw InvalidOperation("Cannot parent '" + _name + "' under itself or its own child");
    }
    if (_tornDown) throw InvalidOperation("Cannot reparent '" + _name + "' while it is being destroyed");
    // World values are read before detaching, while the old parent still counts towards them.
    const Vector3 position = _transform.Position();
    const Quaternion rotation = _transform.Rotation();
    const Vector3 scale = _transform.LossyScale();

    Scene& target = parent ? *parent->_scene : *_scene;
    std::unique_ptr<GameObject> self = DetachFromOwner();
    // Set before OwnerList() is called below, which then returns the new parent's children, or the
    // scene's roots for null.
    _parent = parent;
    _transform.MarkDirty();
    if (_scene != &target) SetSceneRecursive(target);
    OwnerList().push_back(std::move(self));
    ++GetEngine()._hierarchyVersion;

    if (worldPositionStays) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        const Vector3 parentScale = parent ? parent->_transform.LossyScale() : Vector3(1.0f);
        // World scale 6 under a parent scale of 2 gives local 3. A zero parent scale cannot be
        // divided out, so the world value is kept as the local one.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        _transform.SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    // The new parent may differ in activity, or its scene in being live, so the engine is told
    // even though _activeSelf is unchanged.
    GetEngine().OnActiveChanged(*this);
}

CancellationToken GameObject::DestroyToken() {
    // Created on first request; later calls return tokens of the same source.
    if (!_destroySource) _destroySource = std::make_unique<CancellationTokenSource>();
    return _destroySource->Token();
}

void GameObject::AddDisposable(Disposable disposable) { _disposables.Add(std::move(disposable)); }

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (_tornDown) throw InvalidOperation("Cannot add a component to '" + _name + "' while it is being destroyed");
    // The back pointer and the list entry are in place before the engine hears of the component.
    component->_gameObject = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    GetEngine().OnComponentAdded(ref);
}

void AddTo(Disposable&& disposable, GameObject& owner) { owner.AddDisposable(std::move(disposable)); }

} // namespace Brackwell::Platform

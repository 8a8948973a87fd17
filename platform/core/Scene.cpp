/*
 * Creates objects inside the scene's ownership tree and looks up its roots. A new object is owned
 * by its parent's child list, or by _roots when it has no parent, so clearing _roots on
 * destruction releases the trees from the top.
 */
#include "platform/core/Scene.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

Scene::~Scene() {
    MarkDead();
    _roots.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    if (parent && &parent->GetScene() != this) {
        throw InvalidOperation("Parent '" + parent->Name() + "' belongs to another scene than '" + _name + "'");
    }
    if (parent && parent->_tornDown) {
        throw InvalidOperation("Cannot create '" + name + "' under '" + parent->Name() + "' while it is being destroyed");
    }
    auto owned = std::make_unique<GameObject>(GameObject::CreationKey{}, std::move(name), *this);
    GameObject& ref = *owned;
    ref._parent = parent;
    (parent ? parent->_children : _roots).push_back(std::move(owned));
    ++_engine->_structureVersion;
    // Runs last, once the object is linked and the structure version raised, so code reached from
    // here finds it in place.
    _engine->OnActiveChanged(ref);
    return ref;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (auto& r : _roots) out.push_back(r.get());
    return out;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto& r : _roots) {
        if (r->Name() == name) return r.get();
    }
    return nullptr;
}

} // namespace Brackwell::Platform

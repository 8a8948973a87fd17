// A reference to an object template in the engine's template store, as a
// field holds it; instantiating goes through the engine, so the scene hooks
// inject the copy before its awake.
#pragma once

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Platform {

class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::string name, GameObject& root) : _name(std::move(name)), _root(root) {}

    const std::string& Name() const { return _name; }
    GameObject* Get() const { return _root.Get(); }
    explicit operator bool() const { return _root.IsAlive(); }

    // A copy under parent, or a root of the active scene. Throws
    // InvalidOperation when the reference is empty or its template is gone.
    GameObject& Instantiate(GameObject* parent = nullptr) const;

private:
    std::string _name;
    Handle<GameObject> _root;
};

} // namespace Brackwell::Platform

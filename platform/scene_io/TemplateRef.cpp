/*
 * Resolves the template handle and has the root's own engine make the copy. The error text
 * separates a reference without a name from one whose template is gone.
 */
#include "platform/scene_io/TemplateRef.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

GameObject& TemplateRef::Instantiate(GameObject* parent) const {
    GameObject* root = _root.Get();
    if (!root) {
        throw InvalidOperation(_name.empty() ? std::string("The template reference is empty")
                                             : "Template '" + _name + "' no longer exists");
    }
    return root->GetEngine().Instantiate(*root, parent);
}

} // namespace Brackwell::Platform

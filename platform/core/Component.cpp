#include "platform/core/Component.hpp"

#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/TypeName.hpp"

namespace Brackwell::Platform {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

Engine& Component::GetEngine() const { return _gameObject->GetEngine(); }

std::string Component::TypeTag() const {
    // Demangling is slow and tags are asked for on every guarded call, so each
    // type's tag is made once (per thread, like ComponentCast's answers).
    thread_local std::vector<std::string> tags;
    const std::uint32_t index = DynamicTypeIndex();
    if (index >= tags.size()) tags.resize(static_cast<std::size_t>(index) + 1);
    std::string& tag = tags[index];
    if (tag.empty()) tag = ShortTypeName(typeid(*this));
    return tag;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_gameObject) return;
    if (enabled) {
        GetEngine().RefreshComponent(*this);
    } else {
        GetEngine().DisableComponent(*this);
    }
}

} // namespace Brackwell::Platform

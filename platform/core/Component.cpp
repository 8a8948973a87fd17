#include "platform/core/Component.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/TypeName.hpp"

namespace Brackwell::Platform {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

Engine& Component::GetEngine() const { return _gameObject->GetEngine(); }

std::string Component::TypeTag() const { return ShortTypeName(typeid(*this)); }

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

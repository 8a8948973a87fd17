#include "platform/animation/AnimationEventRegistry.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

void AnimationEventRegistry::SetOwner(Component* owner) { _owner = owner; }

AnimationEventRegistry::List& AnimationEventRegistry::Writable(std::string name) {
    auto& list = _handlers[std::move(name)];
    if (!list) {
        list = std::make_shared<List>();
    } else if (list.use_count() > 1) {
        list = std::make_shared<List>(*list);
    }
    return *list;
}

void AnimationEventRegistry::On(std::string name, std::function<void()> handler) {
    if (!handler) throw ArgumentNull("handler");
    Writable(std::move(name)).push_back(
        {Handle<Component>(_owner), _owner ? _owner->TypeTag() : "Animator", [h = std::move(handler)](std::optional<int>) { h(); }});
}

void AnimationEventRegistry::OnInt(std::string name, std::function<void(int)> handler) {
    if (!handler) throw ArgumentNull("handler");
    Writable(std::move(name)).push_back({Handle<Component>(_owner), _owner ? _owner->TypeTag() : "Animator",
                                          [h = std::move(handler)](std::optional<int> a) { h(a.value_or(0)); }});
}

bool AnimationEventRegistry::Has(std::string_view name) const {
    auto it = _handlers.find(name);
    return it != _handlers.end() && !it->second->empty();
}

bool AnimationEventRegistry::Invoke(std::string_view name, std::optional<int> argument) const {
    auto it = _handlers.find(name);
    if (it == _handlers.end() || it->second->empty()) return false;
    // Held: a handler may change the components of the object, and with them
    // the registry.
    const std::shared_ptr<const List> entries = it->second;
    for (const auto& e : *entries) {
        if (e.Owner.IsSet() && !e.Owner.IsAlive()) continue;
        ErrorGuard::Run(e.Tag, [&] { e.Fn(argument); });
    }
    return true;
}

} // namespace Brackwell::Platform

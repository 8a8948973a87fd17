/*
 * Stores handlers per event name and runs them on demand. The owner set last is captured by each
 * later registration as a handle and an error tag, so SetOwner has to come before On or OnInt.
 * Both signatures are wrapped into one optional-int form, which lets Invoke treat them alike.
 */
#include "platform/animation/AnimationEventRegistry.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

void AnimationEventRegistry::SetOwner(Component* owner) { _owner = owner; }

void AnimationEventRegistry::On(std::string name, std::function<void()> handler) {
    if (!handler) throw ArgumentNull("handler");
    _handlers[std::move(name)].push_back(
        {Handle<Component>(_owner), _owner ? _owner->TypeTag() : "Animator", [h = std::move(handler)](std::optional<int>) { h(); }});
}

void AnimationEventRegistry::OnInt(std::string name, std::function<void(int)> handler) {
    if (!handler) throw ArgumentNull("handler");
    _handlers[std::move(name)].push_back({Handle<Component>(_owner), _owner ? _owner->TypeTag() : "Animator",
                                          [h = std::move(handler)](std::optional<int> a) { h(a.value_or(0)); }});
}

bool AnimationEventRegistry::Has(std::string_view name) const {
    auto it = _handlers.find(std::string(name));
    return it != _handlers.end() && !it->second.empty();
}

// True means handlers are registered under the name, even if each was skipped because its owner is
// gone; the caller therefore sees no missing receiver in that case.
bool AnimationEventRegistry::Invoke(std::string_view name, std::optional<int> argument) const {
    auto it = _handlers.find(std::string(name));
    if (it == _handlers.end() || it->second.empty()) return false;
    // Copy: a handler may change the components of the object.
    const auto entries = it->second;
    for (const auto& e : entries) {
        if (e.Owner.IsSet() && !e.Owner.IsAlive()) continue;
        ErrorGuard::Run(e.Tag, [&] { e.Fn(argument); });
    }
    return true;
}

} // namespace Brackwell::Platform
